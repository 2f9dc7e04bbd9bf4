// The draw-string interpreter on arbitrary strings, ColourMapRefs, pens, scales and pages.
#include "display/draw.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zubs;
  fuzz::Input in(data, size);
  static Screen screen;
  const uint8_t flags = in.Take<uint8_t>();
  screen.OpenGraphics(flags & 1 ? Mode::Four : Mode::Sixteen, (flags >> 4) & 1, (flags >> 5) & 1);
  screen.pen = {in.Take<int16_t>(), in.Take<int16_t>()};
  screen.draw_scale = flags & 2 ? in.Take<uint8_t>() : 0;
  ColourMap map;
  for (auto& v : map) v = in.Take<int16_t>();
  // An error is the interpreter's answer to a bad string; anything else must not happen.
  (void)Draw(screen, map, in.Rest());
  // Whatever the string, nothing is drawn above the mode's highest colour.
  const int highest = screen.MaxColour();  // 15 or 3: all bits below a power of two
  if (fuzz::OrOfBytes(screen.active_data(), Screen::kPixels) & ~highest) __builtin_trap();
  if (screen.current_colour < 0 || screen.current_colour > highest) __builtin_trap();
  return 0;
}
