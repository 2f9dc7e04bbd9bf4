// The zubs-replay script parser on arbitrary scripts.
#include <string>
#include <vector>

#include "replay/replay_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zubs::replay;
  std::vector<ScriptError> errors;
  ParseScript(std::string(reinterpret_cast<const char*>(data), size), errors);
  double seconds = 0;
  ParseClock(std::string(reinterpret_cast<const char*>(data), size), seconds);
  Cp437ToUtf8(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
