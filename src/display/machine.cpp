// The display and sound services over one platform backend: every wait shows what
// changed and then sleeps until input or a deadline, never spinning.
#include "display/machine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "display/draw.h"
#include "display/font.h"
#include "display/palette.h"

namespace zubs {
namespace {

constexpr int64_t kBlinkMicros = 266667;  // the line-input cursor blinks about twice a second
// How long a key read sleeps when no key waits. A key, a window event or the speaker's
// next entry ends the sleep at once, so only the idle wake-ups depend on it: sixty a second
// were most of the idle CPU, and in a browser every wake-up costs the page a little.
constexpr int64_t kKeyWaitMicros = 250000;

uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

bool ParseLineAnswer(const std::string& line, std::string& answer) {
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  size_t rest;
  if (i < line.size() && line[i] == '"') {
    const size_t close = line.find('"', i + 1);
    if (close == std::string::npos) {
      answer = line.substr(i + 1);
      return true;
    }
    answer = line.substr(i + 1, close - i - 1);
    rest = close + 1;
  } else {
    size_t end = line.find(',', i);
    if (end == std::string::npos) end = line.size();
    answer = line.substr(i, end - i);
    while (!answer.empty() && answer.back() == ' ') answer.pop_back();
    rest = end;
  }
  for (size_t j = rest; j < line.size(); ++j)
    if (!IsBlank(line[j])) return false;
  return true;
}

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
  // key arrives or the idle wait is over. The next look is the caller's.
  waiting_for_key_ = true;
  WaitUntil(NowMicros() + kKeyWaitMicros);
  waiting_for_key_ = false;
}

std::string Machine::ReadLine(std::string_view prompt) {
  while (true) {
    std::string shown(prompt);
    shown += "? ";
    PrintText(shown, false);
    std::string line;
    const int row0 = screen.text_row(), col0 = screen.text_column();
    const int columns = screen.text_columns();
    auto cell = [&](size_t index, int& row, int& column) {
      const int flat = (col0 - 1) + static_cast<int>(index);
      row = std::min(row0 + flat / columns, Screen::kTextRows);
      column = flat % columns + 1;
    };
    while (true) {
      cell(line.size(), cursor_row_, cursor_column_);
      cursor_on_ = true;
      std::string key = ReadKey();
      while (key.empty()) {
        WaitForKeyOrIdle();
        key = ReadKey();
      }
      if (key.size() != 1) continue;  // keys without a character are not part of a line
      const unsigned char c = static_cast<unsigned char>(key[0]);
      if (c == 13) break;
      if (c == 8) {
        if (!line.empty()) {
          line.pop_back();
          int row, column;
          cell(line.size(), row, column);
          screen.MoveTextCursor(row, column);
          screen.PrintText(" ", false);
        }
        continue;
      }
      if (c < 32 || line.size() >= 255) continue;
      int row, column;
      cell(line.size(), row, column);
      screen.MoveTextCursor(row, column);
      screen.PrintText(std::string_view(reinterpret_cast<const char*>(&c), 1), false);
      line.push_back(static_cast<char>(c));
    }
    cursor_on_ = false;
    screen.MarkShownChanged();
    int row, column;
    cell(line.size(), row, column);
    screen.MoveTextCursor(row, column);
    screen.PrintText("", true);
    std::string answer;
    if (ParseLineAnswer(line, answer)) return answer;
    PrintText("Redo from start", true);
  }
}

double Machine::ClockSeconds() {
  const double s = platform_.SecondsSinceMidnight();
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
    platform_.Present(Frame{});
    return;
  }
  int w = 0, h = 0;
  RenderFrame(frame_, w, h);
  if (w == 0) return;
  Frame f;
  f.width = w;
  f.height = h;
  f.rgb = frame_.data();
  platform_.Present(f);
}

void Machine::RenderFrame(std::vector<uint32_t>& rgb, int& width, int& height) const {
  const Mode mode = screen.mode();
  if (mode == Mode::Text) {
    width = 640, height = 400;
    rgb.assign(static_cast<size_t>(width) * height, 0);
    for (int row = 1; row <= Screen::kTextRows; ++row) {
      for (int column = 1; column <= Screen::kTextColumns; ++column) {
        const uint16_t cell = screen.TextCell(row, column);
        const uint8_t ch = cell & 0xff;
        const uint32_t fg = kPalette16[(cell >> 8) & 0x0f], bg = kPalette16[(cell >> 12) & 0x07];
        for (int r = 0; r < 16; ++r) {
          uint8_t bits = kFont8x16[ch][r];
          if (cursor_shown_ && row == cursor_row_ && column == cursor_column_ && r >= 13 && r <= 14)
            bits = 0xff;
          uint32_t* out = rgb.data() + ((row - 1) * 16 + r) * width + (column - 1) * 8;
          for (int b = 0; b < 8; ++b) out[b] = (bits & (0x80 >> b)) ? fg : bg;
        }
      }
    }
    return;
  }
  if (!screen.graphics()) {
    width = height = 0;
    return;
  }
  width = Screen::kWidth, height = Screen::kHeight;
  rgb.resize(Screen::kPixels);
  const uint8_t* page = screen.page_data(screen.visible_page());
  const bool four = mode == Mode::Four;
  for (int i = 0; i < Screen::kPixels; ++i) rgb[i] = four ? kPalette4[page[i] & 3] : kPalette16[page[i] & 15];
  if (cursor_shown_) {
    const uint32_t c = four ? kPalette4[screen.text_colour() & 3] : kPalette16[screen.text_colour() & 15];
    const int y = (cursor_row_ - 1) * 8 + 7, x0 = (cursor_column_ - 1) * 8;
    for (int x = x0; x < x0 + 8 && x < Screen::kWidth; ++x) rgb[y * Screen::kWidth + x] = c;
  }
}

}  // namespace zubs
