// The frame renderer: the shown page (text or graphics) as 0xRRGGBB pixels in the mode's colours,
// with the line input's cursor where it blinks on. The machine presents it; the tools write it.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "display/platform.h"
#include "display/screen.h"

namespace zubs {

// The line input's cursor: a bar under the cell at row, column while shown.
struct LineCursor {
  bool shown = false;
  int row = 0;
  int column = 0;
};

// A graphics page (Screen::kPixels colour numbers) in the colours of its mode.
void PageToRgb(const uint8_t* page, bool four_colour, uint32_t* rgb);
std::vector<uint32_t> PageToRgb(const uint8_t* page, bool four_colour);

// The shown page: 640 x 400 for the text mode, 320 x 200 for graphics, 0 x 0 when no mode is open.
void RenderFrame(const Screen& screen, const LineCursor& cursor, std::vector<uint32_t>& rgb, int& width,
                 int& height);

// The shown page kept as RGB from one frame to the next, exactly as RenderFrame makes it, where
// only what differs from the last frame is converted again: the machine presents the jet's
// flight a few thousand pixels at a time, not 64,000. What the last frame showed is kept as
// colour numbers (or text cells), so the comparison is a quarter of the RGB's size and nothing
// that writes the page needs to say what it touched.
class FrameKeeper {
 public:
  // Brings the frame up to date with what the screen shows and gives where it changed.
  FrameChange Update(const Screen& screen, const LineCursor& cursor);
  // The next update is whole.
  void Forget() { mode_ = Mode::None; }
  const uint32_t* rgb() const { return rgb_.data(); }
  // The rows the last update changed and where in each, top to bottom (none when it was whole
  // or changed nothing).
  const RowChange* rows() const { return rows_.data(); }
  int row_count() const { return row_count_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  FrameChange UpdateGraphics(const Screen& screen, const LineCursor& cursor, bool whole);
  FrameChange UpdateText(const Screen& screen, const LineCursor& cursor, bool whole);

  Mode mode_ = Mode::None;
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> rgb_;
  std::array<RowChange, 400> rows_;  // room for every row of the text mode's 640 x 400
  int row_count_ = 0;
  std::vector<uint8_t> shown_;   // graphics: the colour numbers shown, the cursor's bar included
  std::vector<uint32_t> cells_;  // text: each cell shown, with kCursorBit where the cursor is on it
};

}  // namespace zubs
