// The answer feedback shared by the question games: the jet captured at start-up and
// flown after right answers, the try-again message and pause, the wrong tune, and the
// matching games' reward screen with its two smiling faces.
#include <algorithm>
#include <cmath>

#include "activities/activities.h"
#include "library/library.h"
#include "voice/voice.h"

namespace zubs {

const char* const kRightTune =
    "MN T130 MB L8 N31 N33 N35 L4 N38 L8 N35 L4 N38 P4 L8 N31 N33 N35 L4 N38 L8 N35 L4 N38";
const char* const kWrongTune = "MN T100 L6 N35 L4 N32";

void CaptureJetImage(Globals& g) {
  Machine& m = g.machine;
  if (!g.four_colour()) {
    m.SetTextColour(g.colour_map()[12], g.colour_map()[0]);
    m.ClearScreen();
    m.MoveTextCursor(12, 10);
    m.PrintText("...... Working ......");
    // The message stays on view while the jet is drawn on the hidden page.
    m.SelectPages(1, 0);
  }
  // The pen is at the centre, where ClearScreen or OpenGraphics left it; the word is not
  // printed because SuppressLabel is still 1.
  DrawPicture(g, 10);
  m.GetImage({170, 140}, {250, 172}, g.JetImage);
  m.ClearScreen();
}

void RewardRightAnswer(Globals& g) {
  Machine& m = g.machine;
  // RightTune switches the player to the background, so the jet flies while it sounds.
  if (g.SoundOff != 1) PlayTuneStep(g, kRightTune);
  // Each placement is shown for one display frame, so the 118 placements take about two
  // seconds; keys typed meanwhile wait in the buffer. Each covers the last except the two
  // columns it has moved past, which keep the jet's left edge: a trail along the top.
  m.PutImage({3, 0}, g.JetImage, PutAction::Replace);
  for (int x = 4; x <= 236; x += 2) {
    m.PollKeyTraps();
    m.PutImage({x, 0}, g.JetImage, PutAction::Replace);
  }
  m.PollKeyTraps();
}

void PlayWrongTune(Globals& g) {
  if (g.SoundOff != 1) PlayTuneStep(g, kWrongTune);
}

namespace {

// The try-again pause: it ends when the whole-second count of the clock has advanced by
// more than two, that is after more than two and at most three seconds.
//
// Mended on purpose: the pause used to give up after 20,000 readings of the clock, which a
// machine of today makes in about a millisecond, so the message would flash by; and across
// midnight, where the count falls back to 0, only those readings ended it. The pause now
// sleeps until the next whole second each time, and also ends once three seconds have
// passed on the monotonic clock, so a pause that spans midnight cannot hang.
void TryAgainPause(Globals& g) {
  Machine& m = g.machine;
  const double t0 = FloorToWhole(m.ClockSeconds());
  const int64_t limit_us = m.NowMicros() + 3'000'000;
  for (;;) {
    const double seconds = m.ClockSeconds();
    const double t = FloorToWhole(seconds);
    if (RoundToInteger(t - t0) > 2) return;
    const int64_t now_us = m.NowMicros();
    if (now_us >= limit_us) return;
    // Sleep to the next whole second (or to the limit). A key typed meanwhile ends the sleep
    // early and stays in the buffer for the activity; the traps run after each such wake, as
    // they would between any two clock readings, so two Ctrl+S in one pause toggle twice.
    const double to_next_s = (t + 1.0) - seconds;
    const int64_t boundary_us =
        now_us + std::max<int64_t>(1, static_cast<int64_t>(std::ceil(to_next_s * 1e6)));
    m.WaitUntil(std::min(boundary_us, limit_us));
    m.PollKeyTraps();
  }
}

// The try-again message at rows 3 and 23, in the wrong-answer colour.
void PrintTryAgain(Globals& g) {
  Machine& m = g.machine;
  SetTextColourOf(g, 4);
  for (int row : {3, 23}) {
    m.MoveTextCursor(row, 8);
    m.PrintText("**** PLEASE TRY AGAIN **** ");
  }
}

}  // namespace

void ShowTryAgain(Globals& g) {
  Machine& m = g.machine;
  PrintTryAgain(g);
  voice::TryAgain(g);
  // Until RightTune has first switched the player to the background this waits for the
  // tune (about a second); afterwards it returns at once.
  PlayWrongTune(g);
  TryAgainPause(g);
  for (int row : {3, 23}) {
    m.MoveTextCursor(row, 8);
    m.PrintText(std::string(27, ' '));
  }
  // The text colour set above stays in force for what the activity prints next.
}

void ShowWrongPick(Globals& g) {
  voice::TryAgain(g);
  if (!g.comforts.show_wrong) {
    PlayWrongTune(g);
    return;
  }
  // show-wrong: the message, tune and pause of KEY CHASE's try-again. Its rows lie over the
  // question and the candidates, so what they cover (columns 8..34) is kept and put back after
  // the pause instead of blanked.
  Machine& m = g.machine;
  ImageBlock under[2];
  const int rows[2] = {3, 23};
  for (int i = 0; i < 2; ++i)
    (void)m.GetImage({7 * 8, (rows[i] - 1) * 8}, {34 * 8 - 1, rows[i] * 8 - 1}, under[i]);
  PrintTryAgain(g);
  PlayWrongTune(g);
  TryAgainPause(g);
  for (int i = 0; i < 2; ++i) (void)m.PutImage({7 * 8, (rows[i] - 1) * 8}, under[i], PutAction::Replace);
}

void ShowMatchReward(Globals& g) {
  Machine& m = g.machine;
  const ColourMap& cm = g.colour_map();
  m.ClearScreen();
  m.Draw("BM162,115");
  DrawWritingLinesMedium(g);
  m.Draw("BM133,115");
  DrawUpperGlyph(g);
  m.Draw("BM188,115");
  DrawLowerGlyph(g);
  m.Draw("BM38,100");
  // Two faces, the first centred at (38,100), the second at (278,98): the pen moves of
  // the first face end 240 to the right and 20 lower than where its smile began.
  {
    const PointedSlots slots(g, {{4, 2}, {14, 3}});
    for (int face = 0; face < 2; ++face) {
      m.DrawCircle(0, 0, 28, cm[14], std::nullopt, std::nullopt, 1.0f);
      m.Draw("P={14},={14}");
      m.Draw("BM-39,-8");
      for (int eye = 0; eye < 2; ++eye) {
        m.DrawCircle(26, 0, 5, 0, std::nullopt, std::nullopt, 1.0f);
        m.Draw("P0,0");
      }
      m.Draw("BM-13,-11");
      for (int stroke = 0; stroke < 3; ++stroke) m.DrawCircle(0, -1, 40, cm[4], 4.2f, 5.2f, 1.0f);
      m.Draw("bm+240,+20");
      m.PollKeyTraps();
    }
  }
  SetTextColourOf(g, 13);
  m.MoveTextCursor(22, 11);
  m.PrintText("  THAT'S RIGHT !!!!");
  voice::RightAnswer(g, g.CurrentLetter, false);
  RewardRightAnswer(g);
}

}  // namespace zubs
