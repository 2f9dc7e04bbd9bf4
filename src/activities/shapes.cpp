// SHAPES (menu activity 1): a letter key shows its picture with its word inside a frame;
// any other key shows a question mark. No score, no sound, no random choice.
#include "activities/activities.h"
#include "library/library.h"
#include "voice/voice.h"

namespace zubs {

Place Shapes(Globals& g) {
  Machine& m = g.machine;
  m.ClearScreen();
  g.LabelRow = 4;
  g.LabelColumn = 18;
  for (;;) {
    // SHAPES never sets the text colour: the prompt and the word keep the colour the
    // menu left (ColourMap(14) in the sixteen-colour mode).
    m.MoveTextCursor(23, 14);
    m.PrintText("press a letter :");
    g.asked_at_us = m.NowMicros();
    const int code = WaitForKey(g);
    if (code == 27) return Place::ShowMenu;  // nothing is cleared first
    voice::ShapesKey(g, LetterFromKey(code));
    // A letter looked at is kept in the case it was typed; other keys are not kept.
    if (LetterFromKey(code) != 0)
      KeepAnswer(g, progress::Activity::Shapes, static_cast<char>(code), progress::KeyText(code),
                 progress::Outcome::Looked);
    m.ClearScreen();
    // In the four-colour mode ColourMap(14) still holds 14 here, so the frame comes out
    // in colour 3, the highest colour of that mode.
    m.DrawBox({110, 50}, {210, 150}, g.colour_map()[14]);
    m.Draw("BM110,50");
    if (const int letter = LetterFromKey(code); letter != 0) {
      g.CurrentLetter = static_cast<int16_t>(letter);
      DrawPicture(g, g.CurrentLetter);
    } else {
      DrawQuestionMark(g);
    }
  }
}

}  // namespace zubs
