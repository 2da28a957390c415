#pragma once

#include <memory>

namespace data {

class ResultSet;

// The rows of `result` from its current row on, copied into memory with every reading of every
// cell taken from `result` itself, so the copy reads exactly as the original would. The copy holds
// nothing of the connection that made it: it may be read on another thread after that connection
// went on to other statements. Meant for the short results of data-changing statements (a
// procedure's answer row), not for long reads.
std::unique_ptr<ResultSet> copyResult(ResultSet &result);

} // namespace data
