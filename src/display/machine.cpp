// The display and sound services over one platform backend: every wait shows what
// changed and then sleeps until input or a deadline, never spinning.
#include "display/machine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "display/draw.h"
#include "display/frame.h"

namespace zubs {
namespace {

constexpr int64_t kBlinkMicros = 266667;  // the line-input cursor blinks about twice a second

uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

Machine::Machine(Platform& platform) : platform_(platform) {
  platform_.AttachInput(this);
  platform_.AttachSpeaker(&speaker);
  SeedRandom(0);
}

Machine::~Machine() {
  platform_.AttachInput(nullptr);
  platform_.AttachSpeaker(nullptr);
}

Error Machine::Note(Error e) {
  if (e != Error::None) last_error_ = e;
  return e;
}

void Machine::OpenTextMode() {
  screen.OpenTextMode();
  pointer_targets_ = {};
  if (observer_) observer_->OnMode(Mode::Text);
}

bool Machine::OpenGraphics(Mode mode, int active, int visible) {
  if (mode == Mode::Sixteen && !platform_.CanShowSixteenColours()) return false;
  if (mode != Mode::Sixteen && mode != Mode::Four) return false;
  screen.OpenGraphics(mode, active, visible);
  pointer_targets_ = {};
  if (observer_) observer_->OnMode(mode);
  return true;
}

void Machine::SelectPages(int active, int visible) {
  screen.SelectPages(active, visible);
  if (observer_ && screen.mode() == Mode::Sixteen)
    observer_->OnPages(screen.active_page(), screen.visible_page());
}

void Machine::ClearScreen() {
  screen.ClearScreen();
  pointer_targets_ = {};
}
void Machine::SetTextColour(int foreground, int background) {
  screen.SetTextColour(foreground, background);
}
void Machine::MoveTextCursor(int row, int column) {
  screen.MoveTextCursor(row, column);
}

void Machine::PrintText(std::string_view cp437, bool line_end) {
  if (observer_) observer_->OnText(screen.text_row(), screen.text_column(), screen.text_colour(), cp437);
  screen.PrintText(cp437, line_end);
}

Error Machine::DrawBox(Point a, Point b, int colour) {
  return Note(screen.DrawBox(a, b, colour));
}

Error Machine::GetImage(Point a, Point b, ImageBlock& out) {
  return Note(screen.GetImage(a, b, out));
}

Error Machine::PutImage(Point at, const ImageBlock& block, PutAction action) {
  const bool shown = screen.graphics() && screen.active_page() == screen.visible_page();
  if (!shown) return Note(screen.PutImage(at, block, action));
  // One placement onto the shown page per display frame, so that motion is seen.
  while (NowMicros() < next_put_us_) WaitUntil(next_put_us_);
  const Error e = screen.PutImage(at, block, action);
  Present();
  next_put_us_ = NowMicros() + platform_.FramePeriodMicros();
  return Note(e);
}

Error Machine::Draw(std::string_view text) {
  return Note(zubs::Draw(screen, colour_map, text));
}

Error Machine::DrawCircle(int dx, int dy, float radius, int colour, std::optional<float> start,
                          std::optional<float> end, std::optional<float> aspect) {
  return Note(zubs::DrawCircle(screen, dx, dy, radius, colour, start, end, aspect));
}

Error Machine::FloodFill(int dx, int dy, int fill, int border) {
  return Note(zubs::FloodFill(screen, dx, dy, fill, border));
}

void Machine::OnKey(const KeyPress& press) {
  if (key_listener_) key_listener_(press);
  keyboard.Press(press);
}

void Machine::CheckQuit() {
  if (platform_.QuitRequested()) throw ProgramExit{0};
}

void Machine::WaitUntil(int64_t deadline_us) {
  Present();
  deadline_us = std::min(deadline_us, speaker.NextBoundaryUs());
  if (cursor_on_) deadline_us = std::min(deadline_us, (NowMicros() / kBlinkMicros + 1) * kBlinkMicros);
  if (waiting_for_key_ && !keyboard.HasKey()) platform_.OfferPointerTargets(pointer_targets_);
  platform_.WaitUntil(deadline_us);
  CheckQuit();
}

std::string Machine::ReadKey() {
  CheckQuit();
  return keyboard.ReadKey();
}

void Machine::WaitForKeyOrIdle() {
  if (keyboard.HasKey()) return;
  // The look before found nothing: what the game did since is on view, and it sleeps until a
  // key arrives. The next look is the caller's. Nothing between two looks changes with time:
  // the speaker's next entry and the line cursor's blink end the sleep by themselves (in
  // WaitUntil), and every other wake-up would only cost an idle game CPU.
  waiting_for_key_ = true;
  WaitUntil(kNoDeadline);
  waiting_for_key_ = false;
}

double Machine::ClockSeconds() {
  const double s = platform_.SecondsSinceMidnight();
  if (clock_listener_) clock_listener_(s);
  return std::floor(s * 100.0) / 100.0;
}

void Machine::SeedRandom(double seed) {
  uint64_t bits;
  std::memcpy(&bits, &seed, sizeof bits);
  random_state_ = bits ^ 0x5DEECE66Dull;
  SplitMix(random_state_);
}

double Machine::RandomFraction() {
  return static_cast<double>(SplitMix(random_state_) >> 11) * 0x1.0p-53;
}

void Machine::Say(std::string_view text) {
  if (observer_ && !text.empty()) observer_->OnSay(text);
  platform_.Say(text);
}

Error Machine::PlayTune(std::string_view tune) {
  std::vector<Tone> tones;
  const Error e = ParseTune(tune, tune_state, tones);
  const bool foreground = !tune_state.background;
  if (observer_) observer_->OnTune(foreground, tune);
  for (const Tone& t : tones) {
    while (!speaker.TryAppend(t)) {
      // A full queue: the speaker runs while we wait for its oldest entry to be taken.
      speaker.Start(NowMicros());
      WaitUntil(NowMicros() + platform_.FramePeriodMicros());
    }
  }
  speaker.Start(NowMicros());
  if (foreground)
    while (!speaker.idle()) WaitUntil(NowMicros() + platform_.FramePeriodMicros());
  return Note(e);
}

void Machine::Present() {
  const bool blink = cursor_on_ && (NowMicros() / kBlinkMicros) % 2 == 0;
  if (screen.shown_version() == presented_version_ && blink == cursor_shown_) return;
  cursor_shown_ = blink;
  presented_version_ = screen.shown_version();
  if (!screen.graphics() && screen.mode() != Mode::Text) return;
  if (!platform_.WantsPixels()) {
    // The backend keeps no frame either: the next one with pixels is whole.
    frame_.Forget();
    platform_.Present(Frame{});
    return;
  }
  // Only the pixels that differ from the last frame are converted, and the backend is told
  // where they are.
  const FrameChange change = frame_.Update(screen, LineCursor{cursor_shown_, cursor_row_, cursor_column_});
  if (frame_.width() == 0) return;
  Frame f;
  f.width = frame_.width();
  f.height = frame_.height();
  f.rgb = frame_.rgb();
  f.change = change;
  f.rows = frame_.rows();
  f.row_count = frame_.row_count();
  platform_.Present(f);
}

void Machine::RenderFrame(std::vector<uint32_t>& rgb, int& width, int& height) const {
  zubs::RenderFrame(screen, LineCursor{cursor_shown_, cursor_row_, cursor_column_}, rgb, width, height);
}

void Machine::ShowLineCursor(int row, int column) {
  cursor_on_ = true;
  cursor_row_ = row;
  cursor_column_ = column;
}

void Machine::HideLineCursor() {
  cursor_on_ = false;
  screen.MarkShownChanged();
}

}  // namespace zubs
