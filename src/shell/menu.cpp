// The menu with its box cursor, the dispatch to the activities, the quit question and
// the heart frame around the questions.
#include <iterator>
#include <string>

#include "common/colour_slots.h"
#include "shell/shell.h"
#include "voice/voice.h"

namespace zubs {

namespace {

// The eight menu places, in the order the cursor visits them. The numbering is not row
// by row: in the third row the left name is 6 and the right name 5.
struct MenuPlace {
  int cursor_x, cursor_y;
  const char* text;
  int row, column;
  int choice;
};
constexpr MenuPlace kMenuPlaces[] = {
    {30, 25, "   SHAPES   ", 5, 5, 1},     {30, 65, "  down - UP ", 10, 5, 3},
    {30, 105, "  shapes  ? ", 15, 5, 6},   {30, 145, "  missing ? ", 20, 5, 7},
    {160, 25, "  KEY CHASE ", 5, 22, 2},   {160, 65, "  UP - down ", 10, 22, 4},
    {160, 105, "  SHAPES  ? ", 15, 22, 5}, {160, 145, "  MISSING ? ", 20, 22, 8},
};

constexpr int kPlaceCount = static_cast<int>(std::size(kMenuPlaces));
// A press on a menu entry is one pointer target each: a place more than the targets hold
// would never answer a press.
static_assert(std::size(kMenuPlaces) <= PointerTargets::kMax, "one pointer target a menu place");

constexpr char kHeart = '\x03';

// The place in the table the cursor stands on (the first one when it stands on none).
int CursorPlace(const Globals& g) {
  for (int i = 0; i < kPlaceCount; ++i)
    if (g.CursorX == kMenuPlaces[i].cursor_x && g.CursorY == kMenuPlaces[i].cursor_y) return i;
  return 0;
}

// Takes the cursor off its place and shows it on place i.
void MoveCursorToPlace(Globals& g, int i) {
  Machine& m = g.machine;
  m.PutImage({static_cast<int>(g.CursorX), g.CursorY}, g.CursorImage, PutAction::ExclusiveOr);
  g.CursorX = kMenuPlaces[i].cursor_x;
  g.CursorY = static_cast<int16_t>(kMenuPlaces[i].cursor_y);
  m.PutImage({static_cast<int>(g.CursorX), g.CursorY}, g.CursorImage, PutAction::ExclusiveOr);
}

// The next place after the cursor's (step +1) or before it (step -1), in the order the cursor
// visits them and wrapping, that shares the cursor's column (same_column) or its row.
int NeighbourPlace(const Globals& g, int step, bool same_column) {
  const int from = CursorPlace(g);
  for (int n = 1; n < kPlaceCount; ++n) {
    const int i = ((from + step * n) % kPlaceCount + kPlaceCount) % kPlaceCount;
    const MenuPlace& p = kMenuPlaces[i];
    if (same_column ? p.cursor_x == kMenuPlaces[from].cursor_x : p.cursor_y == kMenuPlaces[from].cursor_y)
      return i;
  }
  return from;
}

// arrow-keys in the menu: Tab and Shift+Tab along Space's order, Up and Down within a column,
// Left and Right across the columns, each wrapping.
void MoveMenuCursor(Globals& g, CursorMove move) {
  switch (move) {
    case CursorMove::Next:
      MenuCursorStep(g);
      break;
    case CursorMove::Back:
      MenuCursorStepBack(g);
      break;
    case CursorMove::Down:
    case CursorMove::Up:
      MoveCursorToPlace(g, NeighbourPlace(g, move == CursorMove::Down ? 1 : -1, true));
      break;
    case CursorMove::Right:
    case CursorMove::Left:
      MoveCursorToPlace(g, NeighbourPlace(g, move == CursorMove::Right ? 1 : -1, false));
      break;
    case CursorMove::None:
      break;
  }
}

// A press on a menu entry moves the cursor there and starts it: the Spaces from the cursor's
// place, then Enter. Each place counts its cursor box and most of the room around it (a finger
// need not be exact), leaving thin gaps between the places.
void SetMenuPointerTargets(Globals& g) {
  PointerTargets places;
  size_t current = 0;
  for (const MenuPlace& p : kMenuPlaces) {
    if (g.CursorX == p.cursor_x && g.CursorY == p.cursor_y) current = places.count;
    places.Add(p.cursor_x - 10, p.cursor_y - 9, p.cursor_x + 110, p.cursor_y + 29, "");
  }
  g.machine.SetPointerTargets(PlaceTargets(places, current));
}

Place Dispatch(int choice) {
  switch (choice) {
    case 1:
      return Place::Shapes;
    case 2:
      return Place::KeyChase;
    case 3:
    case 4:
    case 5:
    case 6:
      return Place::Matching;
    case 7:
    case 8:
      return Place::MissingLetter;
    // Only before the menu loop has run once after start-up (Enter typed ahead while the
    // menu was drawn): the menu is drawn again.
    default:
      return Place::ShowMenu;
  }
}

}  // namespace

Place ShowMenu(Globals& g) {
  Machine& m = g.machine;
  const ColourMap& cm = g.colour_map();
  m.ClearScreen();
  SetTextColourOf(g, 14);
  {
    const PointedSlots slots(g, {{4, 1}, {14, 1}, {9, 2}, {5, 2}});
    m.DrawBox({1, 1}, {319, 198}, cm[4]);
    m.DrawBox({3, 3}, {316, 194}, cm[9]);
    m.DrawBox({6, 6}, {313, 192}, cm[14]);
    m.DrawBox({10, 55}, {110, 75}, cm[5]);
    m.GetImage({10, 55}, {110, 75}, g.CursorImage);
    m.PutImage({10, 55}, g.CursorImage, PutAction::ExclusiveOr);
  }
  // Its cells lie over the top edges of the frames and blank them across columns 13..27.
  m.MoveTextCursor(1, 13);
  m.PrintText("  MENU SCREEN  ");
  for (int row = 0; row < kPlaceCount / 2; ++row) {
    for (int col = 0; col < 2; ++col) {
      const MenuPlace& p = kMenuPlaces[col * kPlaceCount / 2 + row];
      m.MoveTextCursor(p.row, p.column);
      m.PrintText(p.text);
    }
  }
  // The cursor is shown around "   SHAPES   ", the first place.
  m.PutImage({kMenuPlaces[0].cursor_x, kMenuPlaces[0].cursor_y}, g.CursorImage, PutAction::ExclusiveOr);
  g.CursorX = kMenuPlaces[0].cursor_x;
  g.CursorY = static_cast<int16_t>(kMenuPlaces[0].cursor_y);
  // MenuChoice keeps its previous value until the loop has run once, so an Enter read on
  // the very first pass (typed while the menu was drawn) starts the activity played last (or,
  // right after start-up, draws the menu again). That first look happens at once: a look that
  // finds no key brings MenuChoice up to date before the loop sleeps for the next key.
  Point targets_at{-1, -1};  // the cursor place the pointer's places count from
  for (;;) {
    if (targets_at != Point{static_cast<int>(g.CursorX), g.CursorY}) {
      targets_at = Point{static_cast<int>(g.CursorX), g.CursorY};
      SetMenuPointerTargets(g);
      // The voice names the entry the cursor has come to (or is shown on).
      for (const MenuPlace& p : kMenuPlaces)
        if (g.CursorX == p.cursor_x && g.CursorY == p.cursor_y) voice::MenuEntry(g, p.choice);
    }
    const std::string key = ReadKeyBetweenSteps(g);
    if (key == "\r") return Dispatch(g.MenuChoice);
    if (key == " ") MenuCursorStep(g);
    MoveMenuCursor(g, CursorMoveOfKey(g, key));
    if (key == "\x1b") return Place::AskToQuit;
    for (const MenuPlace& p : kMenuPlaces)
      if (g.CursorX == p.cursor_x && g.CursorY == p.cursor_y) g.MenuChoice = static_cast<int16_t>(p.choice);
    if (key.empty()) m.WaitForKeyOrIdle();
  }
}

// The places are listed in the order Space visits them: down the left column, then down the
// right one, and back to the first.
void MenuCursorStep(Globals& g) {
  MoveCursorToPlace(g, (CursorPlace(g) + 1) % kPlaceCount);
}

void MenuCursorStepBack(Globals& g) {
  MoveCursorToPlace(g, (CursorPlace(g) + kPlaceCount - 1) % kPlaceCount);
}

Place AskToQuit(Globals& g) {
  // Drawn over the menu, which stays on view around it.
  SetTextColourOf(g, 4);
  voice::AskQuit(g);
  const std::string answer = AskYesNo(g, "   DO YOU WISH TO QUIT ?  ", 9, "   Y = YES  N = NO  ");
  // Only a lone Y or y ends the game; "yes", "n" and an empty line return to the menu.
  if (answer == "Y" || answer == "y") return Place::Quit;
  return Place::ShowMenu;
}

void DrawHeartFrame(Globals& g) {
  Machine& m = g.machine;
  m.MoveTextCursor(9, 6);
  m.PrintText(std::string(29, kHeart));
  for (int row = 10; row <= 16; ++row) {
    m.MoveTextCursor(row, 6);
    m.PrintText(kHeart + std::string(27, ' ') + kHeart + std::string(4, ' '));
  }
  m.MoveTextCursor(17, 6);
  m.PrintText(std::string(29, kHeart) + std::string(4, ' '));
}

}  // namespace zubs
