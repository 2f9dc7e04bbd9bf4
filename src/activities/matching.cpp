// The four matching games (menu activities 3 to 6): a question at the top, three
// different candidate letters below; the child moves the box cursor onto the match with
// Space and answers with Enter.
#include <algorithm>

#include "activities/activities.h"
#include "library/library.h"
#include "voice/voice.h"

namespace zubs {

namespace {

int RandomLetter(Machine& m) {
  return static_cast<int>(TruncateToWhole(m.RandomFraction() * 26) + 1);
}

// A press on one of the three cursor places moves the cursor there and answers (Space...
// Enter), from the place the cursor is at.
void SetChoicePointerTargets(Globals& g, int cursor_height) {
  PointerTargets places;
  for (const int x : {0, 113, 226})
    places.Add(x, g.CursorY, x + 79, std::min(g.CursorY + cursor_height - 1, 199), "");
  const size_t current = g.CursorX == 113 ? 1 : g.CursorX == 226 ? 2 : 0;
  g.machine.SetPointerTargets(PlaceTargets(places, current));
}

}  // namespace

Place MatchingGames(Globals& g) {
  Machine& m = g.machine;
  const ColourMap& cm = g.colour_map();
  const int choice = g.MenuChoice;
  // Activities 3 and 5 answer with capitals, 4 and 6 with small letters.
  const bool capital_answers = choice == 3 || choice == 5;
  const bool picture_question = choice == 5 || choice == 6;
  const int cursor_height = capital_answers ? 90 : 115;
  const int16_t cursor_top = capital_answers ? 110 : 85;
  auto draw_answer_glyph = [&] { capital_answers ? DrawUpperGlyph(g) : DrawLowerGlyph(g); };

  int turns_won = 0;  // 0 = the cursor outline must still be captured
  g.SuppressLabel = 1;
  for (;;) {
    m.ClearScreen();
    if (turns_won <= 0) {
      {
        const PointedSlots slots(g, {{4, 2}});
        m.DrawBox({1, 1}, {80, cursor_height}, cm[4]);
        m.GetImage({1, 1}, {80, cursor_height}, g.CursorImage);
      }
      m.PutImage({1, 1}, g.CursorImage, PutAction::ExclusiveOr);
    }
    g.CursorX = 0;
    g.CursorY = cursor_top;
    m.PutImage({static_cast<int>(g.CursorX), g.CursorY}, g.CursorImage, PutAction::ExclusiveOr);

    if (!picture_question) {
      // In the colour in force: ColourMap(14) from the menu, ColourMap(13) after a reward.
      const char* const left_words[2][3] = {{"lower", " UPPER", "   CASE"}, {"UPPER", " lower", "   CASE"}};
      const char* const right_words[3] = {"  Match", " the", "Letter"};
      for (int i = 0; i < 3; ++i) {
        m.MoveTextCursor(1 + 2 * i, 2);
        m.PrintText(left_words[choice == 3 ? 0 : 1][i]);
      }
      for (int i = 0; i < 3; ++i) {
        m.MoveTextCursor(1 + 2 * i, 31);
        m.PrintText(right_words[i]);
      }
    }

    m.SeedRandom(m.ClockSeconds());
    int left = RandomLetter(m);
    int middle = RandomLetter(m);
    while (middle == left) middle = RandomLetter(m);
    int right = RandomLetter(m);
    while (right == left || right == middle) right = RandomLetter(m);
    const int k = static_cast<int>(TruncateToWhole(m.RandomFraction() * 3) + 1);
    int& at_k = k == 1 ? left : k == 2 ? middle : right;
    if (g.comforts.practice) {
      // practice: the letter asked is drawn by its misses and stands at place k; a choice that
      // was already that letter takes the one it displaces, so the three stay different.
      const int asked = RandomLetterToAsk(g, 1, 26);
      for (int* other : {&left, &middle, &right})
        if (other != &at_k && *other == asked) *other = at_k;
      at_k = asked;
    }
    g.TargetLetter = static_cast<int16_t>(at_k);

    g.CurrentLetter = g.TargetLetter;
    if (picture_question) {
      g.LabelRow = 1;
      g.LabelColumn = 1;
      m.Draw("BM100,0BM-0,-7");
      DrawPicture(g, g.CurrentLetter);
    } else {
      m.Draw("BM155,52");
      DrawWritingLinesShort(g);
      m.Draw("BM155,52");
      choice == 3 ? DrawLowerGlyph(g) : DrawUpperGlyph(g);
    }

    const struct {
      const char* move;  // pen to (x, 172) for capital answers, (x, 145) for small ones
      int letter;
    } candidates[3] = {{capital_answers ? "BM42,172" : "BM42,145", left},
                       {capital_answers ? "BM155,172" : "BM155,145", middle},
                       {capital_answers ? "BM268,172" : "BM268,145", right}};
    for (const auto& c : candidates) {
      m.Draw(c.move);
      DrawWritingLinesShort(g);
      m.Draw(c.move);
      g.CurrentLetter = static_cast<int16_t>(c.letter);
      draw_answer_glyph();
    }

    // The key loop: only Escape, Enter and Space act.
    auto place_cursor = [&](double x) {
      m.PutImage({static_cast<int>(g.CursorX), g.CursorY}, g.CursorImage, PutAction::ExclusiveOr);
      g.CursorX = x;
      m.PutImage({static_cast<int>(g.CursorX), g.CursorY}, g.CursorImage, PutAction::ExclusiveOr);
    };
    int chosen = 0;
    QuestionAsked(g);
    voice::MatchQuestion(g, choice, g.TargetLetter);
    double targets_at = -1;  // the cursor place the pointer's places count from
    for (;;) {
      if (g.CursorX != targets_at) {
        targets_at = g.CursorX;
        SetChoicePointerTargets(g, cursor_height);
      }
      const std::string key = ReadKeyBetweenSteps(g);
      if (key == "\x1b") {
        g.SuppressLabel = 0;
        return Place::ShowMenu;
      }
      bool answer = key == "\r";
      // The three choices stand in a row: Right and Tab step right, Left and Shift+Tab left,
      // each wrapping; Up and Down have nowhere to go.
      const CursorMove move = CursorMoveOfKey(g, key);
      if (move == CursorMove::Right || move == CursorMove::Next) {
        place_cursor(g.CursorX >= 226 ? 0 : g.CursorX + 113);
      } else if (move == CursorMove::Left || move == CursorMove::Back) {
        place_cursor(g.CursorX <= 0 ? 226 : g.CursorX - 113);
      } else if (const int picked = PickedLetter(g, key);
                 picked == left || picked == middle || picked == right) {
        // The letter of a choice: the cursor goes there and answers as Enter does.
        place_cursor(picked == left ? 0 : picked == middle ? 113 : 226);
        answer = true;
      }
      if (answer) {
        if (g.CursorX == 0) chosen = left;
        if (g.CursorX == 113) chosen = middle;
        if (g.CursorX == 226) chosen = right;
        KeepAnswer(g, static_cast<progress::Activity>(choice),
                   LetterChar(g.TargetLetter, choice == 4 || choice == 5),
                   std::string(1, LetterChar(chosen, capital_answers)),
                   g.TargetLetter == chosen ? progress::Outcome::Right : progress::Outcome::Wrong);
        if (g.TargetLetter == chosen) {
          g.CurrentLetter = g.TargetLetter;
          chosen = 0;
          ShowMatchReward(g);
          ++turns_won;
          break;
        }
        // Wrong: only the tune (or show-wrong's message); the question and the cursor stay.
        ShowWrongPick(g);
        QuestionAsked(g);
      } else if (key == " ") {
        m.PutImage({static_cast<int>(g.CursorX), g.CursorY}, g.CursorImage, PutAction::ExclusiveOr);
        g.CursorX += 113;
        if (g.CursorX > 226) g.CursorX = 0;
        m.PutImage({static_cast<int>(g.CursorX), g.CursorY}, g.CursorImage, PutAction::ExclusiveOr);
      } else if (key.empty()) {
        m.WaitForKeyOrIdle();
      }
    }
  }
}

}  // namespace zubs
