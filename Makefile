# Two entry points for a fresh Debian 12 machine: `make run` and `make test`.
# Both install what is missing, configure and build before they do their work.

BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: run test build deps configure bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run-console $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The benchmarks get a build folder of their own, so the test build stays without them.
bench: BUILD_DIR = build-bench
bench: CMAKE_FLAGS += -DTARVINE_BENCH=ON
bench: export TARVINE_BENCH_DEPS = 1
bench: build
	@scripts/run-benchmarks $(BUILD_DIR)

clean:
	@rm -rf build build-bench
