// The frame kept from one presentation to the next: after any run of changes to the screen it
// holds exactly what RenderFrame makes of it, and the change it reports (the box, and the rows
// within it) covers every pixel that differs from the frame before, the box no more than the
// box around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "display/frame.h"
#include "display/screen.h"

namespace zubs {
namespace {

struct Shown {
  std::vector<uint32_t> rgb;
  int width = 0, height = 0;
};

Shown Render(const Screen& screen, const LineCursor& cursor) {
  Shown s;
  RenderFrame(screen, cursor, s.rgb, s.width, s.height);
  return s;
}

// Updates the keeper and checks it against a whole rendering and the frame before it.
void Check(FrameKeeper& keeper, const Screen& screen, const LineCursor& cursor, Shown& before,
           const std::string& step) {
  const FrameChange change = keeper.Update(screen, cursor);
  const Shown now = Render(screen, cursor);
  ASSERT_EQ(keeper.width(), now.width) << step;
  ASSERT_EQ(keeper.height(), now.height) << step;
  const size_t n = static_cast<size_t>(now.width) * now.height;
  ASSERT_TRUE(std::equal(now.rgb.begin(), now.rgb.end(), keeper.rgb())) << step;
  if (now.width != before.width || now.height != before.height) {
    EXPECT_TRUE(change.whole) << step << ": a new size is a whole frame";
  } else if (!change.whole) {
    // Every differing pixel lies in a row listed, within its columns; the rows are listed top
    // to bottom, once each, inside the box reported.
    const std::vector<RowChange> rows(keeper.rows(), keeper.rows() + keeper.row_count());
    for (size_t r = 0; r < rows.size(); ++r) {
      EXPECT_TRUE(r == 0 || rows[r - 1].y < rows[r].y) << step << ": row " << rows[r].y << " out of order";
      EXPECT_LT(rows[r].x0, rows[r].x1) << step << ": row " << rows[r].y << " lists nothing";
      EXPECT_TRUE(rows[r].y >= change.y0 && rows[r].y < change.y1 && rows[r].x0 >= change.x0 &&
                  rows[r].x1 <= change.x1)
          << step << ": row " << rows[r].y << " outside the box";
    }
    for (size_t i = 0; i < n; ++i) {
      if (now.rgb[i] == before.rgb[i]) continue;
      const int x = static_cast<int>(i % now.width), y = static_cast<int>(i / now.width);
      ASSERT_TRUE(std::any_of(rows.begin(), rows.end(),
                              [&](const RowChange& r) { return r.y == y && x >= r.x0 && x < r.x1; }))
          << step << ": (" << x << "," << y << ") changed in no row listed";
    }
    // The box of the differing pixels is exactly the change reported.
    int x0 = now.width, y0 = now.height, x1 = 0, y1 = 0;
    for (size_t i = 0; i < n; ++i) {
      if (now.rgb[i] == before.rgb[i]) continue;
      const int x = static_cast<int>(i % now.width), y = static_cast<int>(i / now.width);
      x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
      y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
    }
    if (x0 >= x1) {
      EXPECT_TRUE(change.none()) << step << ": nothing differs";
    } else if (screen.mode() == Mode::Text) {
      // Text changes whole cells: the box rounded out to them.
      EXPECT_LE(change.x0, x0) << step;
      EXPECT_LE(change.y0, y0) << step;
      EXPECT_GE(change.x1, x1) << step;
      EXPECT_GE(change.y1, y1) << step;
      EXPECT_GT(change.x0 + 8, x0) << step;
      EXPECT_GT(change.y0 + 16, y0) << step;
      EXPECT_LT(change.x1 - 8, x1) << step;
      EXPECT_LT(change.y1 - 16, y1) << step;
    } else {
      EXPECT_EQ(change.x0, x0) << step;
      EXPECT_EQ(change.y0, y0) << step;
      EXPECT_EQ(change.x1, x1) << step;
      EXPECT_EQ(change.y1, y1) << step;
    }
  }
  before = now;
}

TEST(FrameKeeperTest, RandomDrawingKeepsTheFrameExactAndTheChangeTight) {
  std::mt19937 rng(12);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (const Mode mode : {Mode::Sixteen, Mode::Four}) {
    Screen screen;
    screen.OpenGraphics(mode, 0, 0);
    FrameKeeper keeper;
    LineCursor cursor;
    Shown before;
    Check(keeper, screen, cursor, before, "opened");
    ImageBlock block;
    block.width = 81, block.height = 33;
    block.pixels.resize(81 * 33);
    for (auto& p : block.pixels) p = static_cast<uint8_t>(pick(0, 15));
    for (int step = 0; step < 400; ++step) {
      const int what = pick(0, 8);
      const std::string name = std::to_string(step) + " (" + std::to_string(what) + ")";
      switch (what) {
        case 0:  // nothing at all
          break;
        case 1:
          screen.SetPixel(pick(0, 319), pick(0, 199), pick(0, screen.MaxColour()));
          break;
        case 2:
          (void)screen.DrawBox({pick(-20, 340), pick(-20, 220)}, {pick(-20, 340), pick(-20, 220)},
                               pick(0, 15));
          break;
        case 3:  // the jet's flight: the same picture two columns on
          (void)screen.PutImage({pick(0, 119) * 2, pick(0, 160)}, block,
                                pick(0, 1) ? PutAction::Replace : PutAction::ExclusiveOr);
          break;
        case 4:
          screen.SetTextColour(pick(0, 15));
          screen.MoveTextCursor(pick(1, 25), pick(1, 40));
          screen.PrintText(std::string(static_cast<size_t>(pick(0, 5)), static_cast<char>(pick(32, 255))),
                           pick(0, 1));
          break;
        case 5:  // the line input's cursor blinks, moves and goes
          cursor = LineCursor{pick(0, 1) == 1, pick(1, 25), pick(1, 40)};
          break;
        case 6:  // a page flip, or drawing on the hidden page and showing it
          if (mode == Mode::Sixteen) screen.SelectPages(pick(0, 1), pick(0, 1));
          break;
        case 7:
          if (pick(0, 9) == 0) screen.ClearScreen();
          if (pick(0, 4) == 0) keeper.Forget();  // a whole frame, the cursor as it is
          break;
        case 8:  // the same picture put again changes nothing
          (void)screen.PutImage({10, 10}, block, PutAction::Replace);
          Check(keeper, screen, cursor, before, name + " first");
          (void)screen.PutImage({10, 10}, block, PutAction::Replace);
          break;
      }
      Check(keeper, screen, cursor, before, name);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(FrameKeeperTest, ModesAndTextCellsEachStartWholeOrChangeTheirCells) {
  Screen screen;
  FrameKeeper keeper;
  Shown before;
  LineCursor cursor;
  EXPECT_EQ(keeper.Update(screen, cursor).whole, true);
  EXPECT_EQ(keeper.width(), 0);  // no mode is open: no frame

  screen.OpenTextMode();
  Check(keeper, screen, cursor, before, "text");
  screen.SetTextColour(14, 1);
  screen.MoveTextCursor(3, 70);
  screen.PrintText("SPELL IT", false);  // runs over the row's end onto the next
  Check(keeper, screen, cursor, before, "printed");
  cursor = LineCursor{true, 25, 80};
  Check(keeper, screen, cursor, before, "cursor on in the last cell");
  const FrameChange off = keeper.Update(screen, LineCursor{});
  EXPECT_FALSE(off.whole);
  EXPECT_EQ(off.x0, 632);
  EXPECT_EQ(off.y0, 384);
  EXPECT_EQ(off.x1, 640);
  EXPECT_EQ(off.y1, 400);
  before = Render(screen, LineCursor{});
  cursor = {};

  // Each new mode is a whole frame, even at the same size with the same pixels.
  screen.OpenGraphics(Mode::Four);
  Check(keeper, screen, cursor, before, "four colours");
  EXPECT_TRUE(keeper.Update(screen, cursor).none());
  screen.OpenGraphics(Mode::Sixteen);
  EXPECT_TRUE(keeper.Update(screen, cursor).whole);
  screen.OpenTextMode();
  EXPECT_TRUE(keeper.Update(screen, cursor).whole);
  keeper.Forget();
  EXPECT_TRUE(keeper.Update(screen, cursor).whole);
  EXPECT_TRUE(keeper.Update(screen, cursor).none());
}

}  // namespace
}  // namespace zubs
