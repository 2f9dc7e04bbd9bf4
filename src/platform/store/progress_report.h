// zubs --progress: the store's answers on standard output, as the parents' table or as CSV.
#pragma once
#include <cstdint>
#include <string>

#include "progress/statistics.h"

namespace zubs::store {

// The local time's offset from UTC at ms, in seconds (where the parents' days begin).
int LocalUtcOffsetSeconds(int64_t ms);
// The summary of the store at path as of now (an empty one for a missing store). False with a
// one-line reason when the store cannot be read.
bool SummariseStore(const std::string& path, int64_t now_ms, int utc_offset_s, progress::Summary& out,
                    std::string& error);
// Prints the table (or every answer as CSV with a header line). An empty or missing store prints
// an empty table (the header alone). False with a one-line reason when it cannot be read.
bool PrintProgress(const std::string& path, bool csv, std::string& error);

}  // namespace zubs::store
