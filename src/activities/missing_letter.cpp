// The missing-letter games (menu activities 7 and 8): three letters in a row with the
// third replaced by a box; the child types the missing one, small or capital.
#include "activities/activities.h"
#include "library/library.h"
#include "voice/voice.h"

namespace zubs {

Place MissingLetterGames(Globals& g) {
  Machine& m = g.machine;
  // Activity 7 draws small letters, 8 capitals.
  const bool small = g.MenuChoice == 7;
  auto draw_glyph = [&] { small ? DrawLowerGlyph(g) : DrawUpperGlyph(g); };
  for (;;) {
    m.SeedRandom(m.ClockSeconds());
    m.ClearScreen();
    // FirstLetter is 1..24, so A and B are never missing.
    // Chosen as the missing letter C..Z, which is FirstLetter 1..24 two places on.
    const int first = RandomLetterToAsk(g, 3, 26) - 2;
    m.Draw("BM160,115");
    DrawWritingLinesLong(g);
    m.Draw("BM100,115");
    g.CurrentLetter = static_cast<int16_t>(first);
    draw_glyph();
    m.Draw("BM150,115");
    const int second = first + 1;
    g.CurrentLetter = static_cast<int16_t>(second);
    draw_glyph();
    const int missing = second + 1;
    m.Draw("BM175,132");
    {
      const PointedSlots slots(g, {{4, 2}});
      m.Draw("C={4}R50U69L50D69");
    }

    bool answered = false;
    while (!answered) {
      // The prompt, again after every wrong letter (ShowTryAgain blanks row 3).
      SetTextColourOf(g, 14);
      m.MoveTextCursor(3, 8);
      m.PrintText("PRESS CORRECT LETTER ____ ");
      QuestionAsked(g);
      voice::MissingRow(g, first, small);
      for (;;) {
        const int code = WaitForKey(g);
        if (code == 27) return Place::ShowMenu;
        m.Draw("BM202,115");
        const int letter = LetterFromKey(code);
        if (letter == 0) continue;  // not a letter: ignored, the prompt is not reprinted
        KeepAnswer(g, small ? progress::Activity::MissingSmall : progress::Activity::MissingCapital,
                   LetterChar(missing, !small), progress::KeyText(code),
                   letter == missing ? progress::Outcome::Right : progress::Outcome::Wrong);
        if (letter != missing) {
          ShowTryAgain(g);
          break;
        }
        g.CurrentLetter = static_cast<int16_t>(missing);
        draw_glyph();
        SetTextColourOf(g, 13);
        m.MoveTextCursor(3, 8);
        m.PrintText(std::string(29, ' '));
        m.MoveTextCursor(23, 8);
        m.PrintText("***** THAT'S RIGHT ! ***** ");
        voice::RightAnswer(g, missing, false);
        RewardRightAnswer(g);
        answered = true;
        break;
      }
    }
  }
}

}  // namespace zubs
