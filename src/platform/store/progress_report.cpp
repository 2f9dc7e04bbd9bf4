// The store read for the parents: the summary and the printed table or CSV.
#include "platform/store/progress_report.h"

#include <cstdio>
#include <ctime>

#include "platform/store/sqlite_store.h"

namespace zubs::store {

// Reads stored answers through a callback, either into a Summariser whose result becomes the
// table, or straight to stdout as CSV lines.
int LocalUtcOffsetSeconds(int64_t ms) {
  const std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

bool SummariseStore(const std::string& path, int64_t now_ms, int utc_offset_s, progress::Summary& out,
                    std::string& error) {
  progress::Summariser summariser(now_ms, utc_offset_s);
  const bool read = ReadAnswers(
      path, 0, [&](const progress::Answer& a) { summariser.Add(a); }, error);
  // Assigned even when the read failed, so out is meaningful only if the return value is true.
  out = summariser.Finish();
  return read;
}

bool PrintProgress(const std::string& path, bool csv, std::string& error) {
  if (csv) {
    std::fputs(progress::CsvHeader().c_str(), stdout);
    // Rows go out as they are read, so a failed read still leaves the header and any earlier rows
    // printed.
    return ReadAnswers(
        path, 0, [](const progress::Answer& a) { std::fputs(progress::CsvLine(a).c_str(), stdout); }, error);
  }
  const int64_t now = UtcNowMs();
  progress::Summary s;
  // One clock reading gives both the time and the offset; that single offset serves the whole
  // summary, even across a daylight-saving change.
  if (!SummariseStore(path, now, LocalUtcOffsetSeconds(now), s, error)) return false;
  std::fputs(progress::SummaryTable(s).c_str(), stdout);
  return true;
}

}  // namespace zubs::store
