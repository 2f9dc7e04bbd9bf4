// The screen model: text mode, the two graphics modes with their pages, the text grid
// laid over them, the pen state shared by all drawing operations, boxes and images.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "display/types.h"

namespace zubs {

class Screen {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  static constexpr int kPixels = kWidth * kHeight;
  static constexpr int kTextColumns = 80;
  static constexpr int kTextRows = 25;
  using Page = std::array<uint8_t, kPixels>;

  Screen();

  Mode mode() const { return mode_; }
  bool graphics() const { return mode_ == Mode::Sixteen || mode_ == Mode::Four; }
  void OpenTextMode();
  // Opens a graphics mode; pages only matter in the sixteen-colour mode.
  void OpenGraphics(Mode mode, int active = 0, int visible = 0);
  void SelectPages(int active, int visible);
  int active_page() const { return active_; }
  int visible_page() const { return visible_; }
  void ClearScreen();

  // Text.
  void SetTextColour(int foreground, int background = 0);
  int text_colour() const { return text_fg_; }
  void MoveTextCursor(int row, int column);
  // Bytes are code page 437 characters.
  void PrintText(std::string_view bytes, bool line_end);
  int text_row() const;
  int text_column() const;
  int text_columns() const { return mode_ == Mode::Text ? kTextColumns : 40; }
  // Text mode cells: low byte the character, high byte the colour attribute.
  uint16_t TextCell(int row, int column) const {
    return text_cells_[(row - 1) * kTextColumns + (column - 1)];
  }

  // Colours.
  int MaxColour() const { return mode_ == Mode::Four ? 3 : 15; }
  // The colour-range rule: a colour above the mode's highest is drawn as the highest.
  int ClampColour(int colour) const { return colour > MaxColour() ? MaxColour() : colour; }

  // Pixels of the active page; out-of-screen reads give 0 and writes are clipped.
  static bool OnScreen(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }
  uint8_t Pixel(int x, int y) const { return OnScreen(x, y) ? active_data()[y * kWidth + x] : 0; }
  void SetPixel(int x, int y, int colour) {
    if (OnScreen(x, y)) active_data()[y * kWidth + x] = static_cast<uint8_t>(colour);
  }
  uint8_t* active_data() { return pages_[active_].data(); }
  const uint8_t* active_data() const { return pages_[active_].data(); }
  const uint8_t* page_data(int page) const { return pages_[page].data(); }
  uint8_t* page_data(int page) { return pages_[page].data(); }

  // Graphics state. pen may lie off the screen. draw_scale 0 means no scale was set.
  Point pen{160, 100};
  int current_colour = 15;
  int draw_scale = 0;

  // A line with both end points, walked from its left end with the 3/4 bias; clipped.
  void DrawLine(int x0, int y0, int x1, int y1, int colour);
  // One-pixel outline; the pen ends at the second corner.
  [[nodiscard]] Error DrawBox(Point a, Point b, int colour);
  [[nodiscard]] Error GetImage(Point a, Point b, ImageBlock& out);
  [[nodiscard]] Error PutImage(Point at, const ImageBlock& block, PutAction action);

  // Bumped by every change to what the visible page (or the text screen) shows.
  uint64_t shown_version() const { return shown_version_; }
  void MarkChanged() {
    if (mode_ == Mode::Text || active_ == visible_) ++shown_version_;
  }
  void MarkShownChanged() { ++shown_version_; }

 private:
  struct Cursor {
    int row = 1;
    int column = 1;
  };
  void PutGlyph(int row, int column, uint8_t ch);
  void AdvanceLine(Cursor& c);

  Mode mode_ = Mode::None;
  int active_ = 0;
  int visible_ = 0;
  // Rows start on cache lines (320 is five of them), so whole-row writes and scans never split one.
  alignas(64) std::array<Page, 2> pages_{};
  std::array<Cursor, 2> page_cursor_{};
  Cursor text_cursor_{};
  std::array<uint16_t, kTextColumns * kTextRows> text_cells_{};
  int text_fg_ = 7;
  int text_bg_ = 0;
  uint64_t shown_version_ = 0;
};

}  // namespace zubs
