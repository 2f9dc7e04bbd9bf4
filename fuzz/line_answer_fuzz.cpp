// The line input's answer rules on arbitrary lines.
#include <string>

#include "display/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  std::string answer;
  if (zubs::ParseLineAnswer(line, answer) && answer.size() > line.size()) __builtin_trap();
  return 0;
}
