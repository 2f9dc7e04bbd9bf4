// The screens from program start to the menu: the title box and the instructions on the
// text screen, the title picture while the title tune plays, and the sound question.
#include <initializer_list>
#include <string>

#include "common/colour_slots.h"
#include "library/library.h"
#include "shell/shell.h"
#include "voice/voice.h"

namespace zubs {

namespace {

// Code page 437 bytes of the opening screens.
constexpr char kTopLeft = '\xC9';      // 201
constexpr char kHorizontal = '\xCD';   // 205
constexpr char kTopRight = '\xBB';     // 187
constexpr char kVertical = '\xBA';     // 186
constexpr char kBottomLeft = '\xC8';   // 200
constexpr char kBottomRight = '\xBC';  // 188
constexpr char kShade = '\xB0';        // 176
constexpr char kWaves = '\xF7';        // 247

constexpr const char* kTitleTune =
    "MN T70 L8 N37 N37 N44 N44 N46 N46 L4 N44 L8 N42 N42 N41 N41 L16 N39 N39 N39 N39 L4 N37 L8 N44 N44 "
    "L4 N42 L8 N41 N41 L4 N39 L8 N44 N44 L4 N42 L8 N41 N41 L4 N39 L8 N37 N37 N44 N44 N46 N46 L4 N44 L8 "
    "N42 N42 N41 N41 N39 N39 L4 N37";

// A 78-character row of the title box with its side bars and shaded edges.
std::string BoxRow() {
  std::string row(78, ' ');
  row[0] = kVertical;
  row[2] = row[3] = kShade;
  row[74] = row[75] = kShade;
  row[77] = kVertical;
  return row;
}

void Put(std::string& row, int column, const std::string& text) {
  row.replace(column - 1, text.size(), text);
}

// Prints rows in order from the text cursor, each with a line end; "" is an empty line.
void PrintRows(Machine& m, std::initializer_list<std::string> rows) {
  for (const std::string& r : rows) m.PrintText(r);
}

}  // namespace

void WaitAnyKey(Globals& g) {
  // Any key, also one without a character; the key itself is dropped. A click or tap anywhere
  // is a key too.
  g.machine.SetPointerTargets(AnyKeyTargets());
  while (ReadKeyBetweenSteps(g).empty()) g.machine.WaitForKeyOrIdle();
}

void OpeningScreen(Globals& g) {
  Machine& m = g.machine;
  m.SetTextColour(7);
  std::string row2 = BoxRow();
  Put(row2, 10, "11/24/90");
  Put(row2, 35, std::string(11, kWaves));
  Put(row2, 57, "Version 2.00E");
  std::string row3 = BoxRow();
  Put(row3, 34, std::string(2, kWaves));
  Put(row3, 38, "ZUB'S");
  Put(row3, 45, std::string(2, kWaves));
  std::string row4 = BoxRow();
  Put(row4, 33, std::string(15, kWaves));
  const std::string top = kTopLeft + std::string(76, kHorizontal) + kTopRight;
  const std::string bottom = kBottomLeft + std::string(76, kHorizontal) + kBottomRight;
  PrintRows(m, {top, row2, row3, row4, bottom});
  for (int row = 6; row <= 18; ++row) m.PrintText("");
  m.SetTextColour(2);
  m.PrintText("    This program was written for EGA but also supports CGA graphics.");
  for (int row = 20; row <= 22; ++row) m.PrintText("");
  m.SetTextColour(5);
  m.PrintText("                          PRESS ENTER TO CONTINUE");
  WaitAnyKey(g);
}

void InstructionsScreen(Globals& g) {
  Machine& m = g.machine;
  m.ClearScreen();
  m.SetTextColour(14);
  const std::string indent(28, ' ');
  PrintRows(m, {indent + kTopLeft + std::string(18, kHorizontal) + kTopRight,
                indent + kVertical + "   INSTRUCTIONS   " + kVertical,
                indent + kBottomLeft + std::string(18, kHorizontal) + kBottomRight, ""});
  m.SetTextColour(3);
  PrintRows(m, {"    To move box cursor around the screen you depress the space bar and",
                "    press enter when the desired selection is indicated.", "",
                "    Pressing the escape key will return you to the menu screen", "    from all selections.",
                "", "    Pressing escape at the menu screen will present a screen asking",
                "    if you wish to exit or continue . Press Y OR N in response", "    and press  ENTER.", "",
                "    Control S toggles the sound ON and OFF", "", "", "    Good Luck ............    Orrin",
                "", ""});
  m.SetTextColour(14);
  m.PrintText("                          PRESS ENTER TO CONTINUE");
  WaitAnyKey(g);
}

void TitleScreen(Globals& g) {
  Machine& m = g.machine;
  // Three frames side by side in the colours of entries 12, 13, 14 (2, 1, 3 in the
  // four-colour mode); the pen ends at (-5,-5).
  {
    const PointedSlots slots(g, {{12, 2}, {13, 1}, {14, 3}});
    m.Draw(
        "C={12}bm1,1d5r318u5l5d198r5u5l318d5r5u198l5C={13}BM2,2D5R316U5L5D196R5U5L316D5R5U196L5C={14}"
        "BM3,3D5R314U5L5D194R5U5L314D5R5U194L5BM0,0BM-5,-5");
  }
  DrawPicture(g, 1);  // the Apple, top left; no word (SuppressLabel is 1)
  m.Draw("BM220,105");
  DrawPicture(g, 7);  // the GLOBE, bottom right
  g.SuppressLabel = 0;
  m.Draw("BM162,115");
  DrawWritingLinesMedium(g);
  m.Draw("bm103,115");
  DrawLowerGlyphOf(g, 26);
  m.Draw("bm142,115");
  DrawLowerGlyphOf(g, 21);
  m.Draw("bm182,115");
  DrawLowerGlyphOf(g, 2);
  m.Draw("bm222,115");
  DrawLowerGlyphOf(g, 19);
  // The apostrophe between b and s.
  {
    const PointedSlots slots(g, {{9, 1}});
    m.Draw("BM202,87C={9}r5m-5,+12l2m+3,-12bm+2,+2p={9},={9}");
  }
  SetTextColourOf(g, 14);
  m.MoveTextCursor(21, 19);
  m.PrintText("by");
  m.MoveTextCursor(23, 13);
  m.PrintText("T. Orrin Falke");
  // The finished title screen is shown at once.
  if (!g.four_colour()) m.SelectPages(0, 1);
  // The title tune is played whatever SoundOff holds.
  PlayTuneStep(g, kTitleTune);
  // The sound question comes next: calm-keys drops the keys banged during the tune.
  QuestionAsked(g);
  m.ClearScreen();
}

void AskForSound(Globals& g) {
  if (!g.four_colour()) g.machine.SelectPages(0, 0);
  SetTextColourOf(g, 14);
  voice::AskSound(g);
  const std::string answer = AskYesNo(g, "    DO YOU WANT SOUND ?", 7, "     Y = YES  N = NO ");
  // Only a lone N or n turns the sound off; "no" in any case leaves it on.
  g.SoundOff = (answer == "N" || answer == "n") ? 1 : 0;
}

}  // namespace zubs
