// zubs-render scripts, with the commands that write files turned off.
#include <sstream>
#include <string>

#include "render/render_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream err;
  zubs::RunRenderScript(in, "fuzz", err, false);
  return 0;
}
