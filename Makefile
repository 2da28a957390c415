# Two entry points for a fresh Debian 12 machine: `make run` and `make test`.
# Both install what is missing, configure and build before they do their work.

BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# Options of one build folder (sanitizers, benchmarks), set by its target.
FOLDER_FLAGS =

.PHONY: run test test-sanitize build deps configure bench package clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) $(FOLDER_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run-console $(BUILD_DIR)

# Every test of a build with warnings as errors, the benchmarks once each on small data (ctest
# label `bench-smoke`: they must build and run, no figure is judged), then the parsing tests once
# more under the sanitizers (test-sanitize), then the Debian packages of that build, built and
# checked (package).
test: FOLDER_FLAGS = -DTARVINE_WERROR=ON -DTARVINE_BENCH=ON
test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize
	@$(MAKE) --no-print-directory package

# The tests of the code that parses bytes from outside (ctest label `sanitize`: the T-SQL adapter,
# the gateway, the INI file, ...) once more with AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build folder of their own; only those tests are built there.
test-sanitize: BUILD_DIR = build-sanitize
test-sanitize: FOLDER_FLAGS = -DTARVINE_SANITIZE=ON -DTARVINE_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
test-sanitize: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tarvine_sanitize_tests
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen \
		ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) -L sanitize

# The benchmarks on full data, in the test build (which builds them), printing one table of
# every measure; see docs/performance.md.
bench: FOLDER_FLAGS = -DTARVINE_WERROR=ON -DTARVINE_BENCH=ON
bench: build
	@scripts/run-benchmarks $(BUILD_DIR)

# The Debian packages (CPack): tarvine (the console, its desktop entry and icon) and tarvine-sim,
# left in the build folder and checked (contents, dependencies, desktop entry, lintian).
package: build
	@rm -f $(BUILD_DIR)/*.deb
	@cd $(BUILD_DIR) && cpack -G DEB >/dev/null
	@scripts/check-package $(BUILD_DIR)

clean:
	@rm -rf build build-sanitize
