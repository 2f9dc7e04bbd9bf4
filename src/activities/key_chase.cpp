// KEY CHASE (menu activity 2): a random capital on writing lines; the child finds its
// key. A right key adds the small letter, the picture and the reward; any other key is
// wrong and the same letter stays asked.
#include "activities/activities.h"
#include "library/library.h"
#include "voice/voice.h"

namespace zubs {

Place KeyChase(Globals& g) {
  Machine& m = g.machine;
  for (;;) {
    // Turn start. ClearScreen also puts the pen at the centre, (160,100).
    m.ClearScreen();
    m.SeedRandom(m.ClockSeconds());
    // No rule against repeats: the same letter may be asked twice in a row.
    g.TargetLetter = static_cast<int16_t>(RandomLetterToAsk(g, 1, 26));
    g.CurrentLetter = g.TargetLetter;
    SetTextColourOf(g, 14);
    m.MoveTextCursor(23, 10);
    m.PrintText("PRESS THE LETTER :");
    m.Draw("BM+55,-0");
    DrawWritingLinesMedium(g);
    m.Draw("BM190,100");
    DrawUpperGlyph(g);

    for (;;) {
      QuestionAsked(g);
      voice::FindLetter(g, g.TargetLetter);
      const int code = WaitForKey(g);
      if (code == 27) {
        g.SuppressLabel = 0;
        return Place::ShowMenu;
      }
      const bool right = LetterFromKey(code) == g.TargetLetter;
      KeepAnswer(g, progress::Activity::KeyChase, LetterChar(g.TargetLetter, true), progress::KeyText(code),
                 right ? progress::Outcome::Right : progress::Outcome::Wrong);
      if (!right) {
        // Wrong, letter or not: the message and pause, then the prompt again in the
        // wrong-answer colour (it turns yellow again only with the next turn).
        SetTextColourOf(g, 4);
        ShowTryAgain(g);
        m.MoveTextCursor(23, 10);
        m.PrintText("PRESS THE LETTER :");
        continue;
      }
      m.Draw("BM250,100");
      DrawLowerGlyph(g);
      m.Draw("BM 15,40");
      g.LabelRow = 19;
      g.LabelColumn = 7;
      SetTextColourOf(g, 13);
      m.MoveTextCursor(23, 8);
      m.PrintText("     THAT'S RIGHT !!!!");
      voice::RightAnswer(g, g.TargetLetter, true);
      SetTextColourOf(g, 4);
      g.CurrentLetter = g.TargetLetter;
      DrawPicture(g, g.CurrentLetter);
      RewardRightAnswer(g);
      break;  // the next turn clears the screen at once; the right tune may still sound
    }
  }
}

}  // namespace zubs
