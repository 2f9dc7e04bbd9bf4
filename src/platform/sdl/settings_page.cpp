// The parents' page: rows of text in the code page 437 font on a 640 x 480 picture, which the
// platform shows as it shows the game's own (scaled sharply into the window's 4:3 area): one
// row per comfort, a Play button and a line that says whether the file was saved.
#include "platform/sdl/settings_page.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "display/font.h"
#include "platform/scaling.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/store/progress_report.h"
#include "platform/store/sqlite_store.h"
#include "settings/settings_file.h"

namespace zubs {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0xAAAAAA, kYellow = 0xFFFF55, kGreen = 0x55FF55,
                   kRed = 0xFF5555, kHighlight = 0x0000AA, kBackground = 0x000000, kDark = 0x555555,
                   kCyan = 0x55FFFF;

// The page's picture: 80 columns and 30 lines of the 8 x 16 font, square pixels in 4:3.
constexpr int kColumns = 80, kLines = 30, kCell = 8, kLine = 16;
constexpr int kWidth = kColumns * kCell, kHeight = kLines * kLine;
constexpr int kLeft = 2;  // the first column of text

// Where a page's picture is drawn: text on the character grid, and filled boxes.
class Canvas {
 public:
  Canvas() : pixels_(static_cast<size_t>(kWidth) * kHeight, kBackground) {}
  void Clear() { std::fill(pixels_.begin(), pixels_.end(), kBackground); }
  // Text from column col on line y (in pixels), cut at the right edge.
  void Text(int col, int y, std::string_view text, uint32_t colour) {
    for (size_t i = 0; i < text.size() && col + static_cast<int>(i) < kColumns; ++i) {
      const uint8_t* glyph = kFont8x16[static_cast<uint8_t>(text[i])];
      const int x = (col + static_cast<int>(i)) * kCell;
      for (int row = 0; row < kLine; ++row)
        for (int bit = 0; bit < kCell; ++bit)
          if (glyph[row] & (0x80 >> bit)) Put(x + bit, y + row, colour);
    }
  }
  void Fill(const SDL_Rect& r, uint32_t colour) {
    for (int y = std::max(0, r.y); y < std::min(kHeight, r.y + r.h); ++y)
      for (int x = std::max(0, r.x); x < std::min(kWidth, r.x + r.w); ++x) Put(x, y, colour);
  }
  const uint32_t* pixels() const { return pixels_.data(); }

 private:
  void Put(int x, int y, uint32_t colour) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pixels_[static_cast<size_t>(y) * kWidth + x] = colour;
  }
  std::vector<uint32_t> pixels_;
};

// What a key or a click on a view asks of the page.
enum class Action { None, Changed, Play, ShowProgress, ShowComforts };

// One screen of the page below its title: the comforts now, others may follow beside it.
class View {
 public:
  virtual ~View() = default;
  // Draws from line `top` (in pixels) down; the status line is the page's.
  virtual void Draw(Canvas& canvas, int top) = 0;
  virtual Action Key(const SDL_Keysym& key) = 0;
  // A click at (x, y) in the page's pixels.
  virtual Action Click(int x, int y) = 0;
};

class ComfortsView final : public View {
 public:
  explicit ComfortsView(Comforts& comforts) : comforts_(comforts) {}

  void Draw(Canvas& canvas, int top) override {
    // Three lines a comfort while they fit, else two (the name and its description).
    const int step = kComfortCount * 3 + 10 <= kLines ? 3 : 2;
    int y = top;
    for (int row = 0; row < kComfortCount; ++row) {
      const ComfortInfo& info = ComfortTable()[row];
      rows_[row] = {kLeft * kCell - kCell / 2, y - kLine / 8, (kColumns - 2 * kLeft + 1) * kCell,
                    2 * kLine + kLine / 4};
      if (row == selected_) canvas.Fill(rows_[row], kHighlight);
      if (info.flag) {
        canvas.Text(kLeft, y, std::string(comforts_.*info.flag ? "[X] " : "[ ] ") + info.name, kWhite);
      } else {
        const int value = comforts_.*info.level;
        canvas.Text(kLeft, y, "    " + std::string(info.name) + " " + NumberText(value), kWhite);
        // [-], a bar from low to high and [+], after the label.
        const int bx = (kLeft + 20) * kCell;
        minus_ = {bx, y, 3 * kCell, kLine};
        canvas.Text(kLeft + 20, y, "[-]", kWhite);
        bar_ = {bx + 4 * kCell, y + kLine / 4, 30 * kCell, kLine / 2};
        canvas.Fill(bar_, kGrey);
        const int filled = bar_.w * (value - info.low) / std::max(1, info.high - info.low);
        canvas.Fill({bar_.x, bar_.y, filled, bar_.h}, kYellow);
        plus_ = {bar_.x + bar_.w + kCell, y, 3 * kCell, kLine};
        canvas.Text(kLeft + 55, y, "[+]", kWhite);
      }
      canvas.Text(kLeft + 4, y + kLine, info.description, kGrey);
      y += step * kLine;
    }
    rows_[kPlay] = {kLeft * kCell - kCell / 2, y - kLine / 8, 9 * kCell, kLine + kLine / 4};
    if (selected_ == kPlay) canvas.Fill(rows_[kPlay], kHighlight);
    canvas.Text(kLeft, y, "[ Play ]", kGreen);
    rows_[kProgress] = {(kLeft + 12) * kCell - kCell / 2, y - kLine / 8, 13 * kCell, kLine + kLine / 4};
    if (selected_ == kProgress) canvas.Fill(rows_[kProgress], kHighlight);
    canvas.Text(kLeft + 12, y, "[ Progress ]", kWhite);
    canvas.Text(kLeft + 26, y, "what was asked, right and wrong", kGrey);
    y += 2 * kLine;
    canvas.Text(kLeft, y, "Up/Down or Tab: choose   Space: switch   Left/Right: volume   Enter: play", kGrey);
    canvas.Text(kLeft, y + kLine, "A click works too. Escape plays. Changes are saved as you go.", kGrey);
    // Every banged key is answered in turn, each wrong one with a pause of seconds.
    canvas.Text(kLeft, y + 2 * kLine,
                "A child who bangs keys? With calm-keys an Escape waits one pause at most.", kGrey);
  }

  // Enter (and Escape) play from any row; Space switches the comfort it is on.
  Action Key(const SDL_Keysym& k) override {
    const bool shift = (k.mod & KMOD_SHIFT) != 0;
    switch (k.sym) {
      case SDLK_UP:
        selected_ = (selected_ + kRows - 1) % kRows;
        return Action::None;
      case SDLK_DOWN:
        selected_ = (selected_ + 1) % kRows;
        return Action::None;
      case SDLK_TAB:
        selected_ = (selected_ + (shift ? kRows - 1 : 1)) % kRows;
        return Action::None;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        if (selected_ == kProgress) return Action::ShowProgress;
        return Action::Play;
      case SDLK_ESCAPE:
        return Action::Play;
      case SDLK_SPACE:
        if (selected_ == kPlay) return Action::Play;
        if (selected_ == kProgress) return Action::ShowProgress;
        return Toggle(selected_);
      case SDLK_LEFT:
      case SDLK_RIGHT:
      case SDLK_PAGEUP:
      case SDLK_PAGEDOWN: {
        if (selected_ >= kPlay) return Action::None;
        const ComfortInfo& info = ComfortTable()[selected_];
        const bool up = k.sym == SDLK_RIGHT || k.sym == SDLK_PAGEUP;
        if (info.flag) return comforts_.*info.flag != up ? Toggle(selected_) : Action::None;
        const int step = k.sym == SDLK_PAGEUP || k.sym == SDLK_PAGEDOWN ? 10 : 1;
        return SetLevel(info, comforts_.*info.level + (up ? step : -step));
      }
      default:
        return Action::None;
    }
  }

  Action Click(int x, int y) override {
    for (int row = 0; row < kRows; ++row) {
      if (!Inside(rows_[row], x, y)) continue;
      selected_ = row;
      if (row == kPlay) return Action::Play;
      if (row == kProgress) return Action::ShowProgress;
      const ComfortInfo& info = ComfortTable()[row];
      if (info.flag) return Toggle(row);
      if (Inside(minus_, x, y)) return SetLevel(info, comforts_.*info.level - 1);
      if (Inside(plus_, x, y)) return SetLevel(info, comforts_.*info.level + 1);
      if (Inside(bar_, x, y)) {
        const int span = std::max(1, bar_.w - 1);
        return SetLevel(info, info.low + ((x - bar_.x) * (info.high - info.low) + span / 2) / span);
      }
      return Action::None;
    }
    return Action::None;
  }

 private:
  static constexpr int kPlay = kComfortCount;  // the row after the comforts
  static constexpr int kProgress = kPlay + 1;  // beside Play: the Progress view
  static constexpr int kRows = kProgress + 1;

  static bool Inside(const SDL_Rect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
  }

  Action Toggle(int row) {
    const ComfortInfo& info = ComfortTable()[row];
    if (!info.flag) return Action::None;
    comforts_.*info.flag = !(comforts_.*info.flag);
    return Action::Changed;
  }

  Action SetLevel(const ComfortInfo& info, int value) {
    value = std::clamp(value, info.low, info.high);
    if (value == comforts_.*info.level) return Action::None;
    comforts_.*info.level = value;
    return Action::Changed;
  }

  Comforts& comforts_;
  int selected_ = 0;
  std::array<SDL_Rect, kRows> rows_{};
  SDL_Rect minus_{}, plus_{}, bar_{};
};

// The second view: what was kept of the child's answers. For each letter, capital and small,
// the last 30 days' right (green) and wrong (red) answers as a bar, a letter never asked an
// empty frame; the letters missed most, the confusions seen most and the minutes played on each
// of the last 14 days; the keep-progress switch and "Forget all progress", which asks twice.
class ProgressView final : public View {
 public:
  explicit ProgressView(Comforts& comforts) : comforts_(comforts) {}

  // Reads the store afresh each time the view is opened.
  void Open() {
    selected_ = kBack;
    forget_armed_ = false;
    note_.clear();
    Summarise();
  }

  void Draw(Canvas& canvas, int top) override {
    char text[96];
    int y = top;
    std::snprintf(text, sizeof text, "Progress: the last 30 days        %lld answer%s kept in all",
                  static_cast<long long>(summary_.answers), summary_.answers == 1 ? "" : "s");
    canvas.Text(kLeft, y, text, kYellow);
    y += kLine;
    canvas.Text(kLeft, y, "green: right   red: wrong   an empty frame: never asked", kGrey);
    y += kLine + kLine / 2;
    int most = 1;
    for (const progress::Tally& t : summary_.recent) most = std::max(most, t.answers());
    for (const int first : {0, 26}) {
      Bars(canvas, y, first, most);
      y += 4 * kLine + kLine / 4;
    }
    std::snprintf(text, sizeof text, "(the tallest bar: %d answer%s)", most, most == 1 ? "" : "s");
    canvas.Text(kLeft, y, text, kDark);
    y += kLine + kLine / 2;

    const int lists = y;
    canvas.Text(kLeft, y, "Missed most:", kWhite);
    std::string missed;
    for (const auto& [letter, times] : summary_.most_missed) {
      std::snprintf(text, sizeof text, "%c %d   ", letter, times);
      missed += text;
    }
    y += kLine;
    canvas.Text(kLeft + 2, y, summary_.most_missed.empty() ? "nothing yet" : missed,
                summary_.most_missed.empty() ? kGrey : kRed);
    y += kLine + kLine / 2;
    canvas.Text(kLeft, y, "Mixed up most:", kWhite);
    y += kLine;
    if (summary_.confusions.empty()) canvas.Text(kLeft + 2, y, "no letter mixed up yet", kGrey);
    for (const progress::Confusion& c : summary_.confusions) {
      std::snprintf(text, sizeof text, "asked %c, pressed %c: %d time%s", c.asked, c.given, c.times,
                    c.times == 1 ? "" : "s");
      canvas.Text(kLeft + 2, y, text, kCyan);
      y += kLine;
    }
    Minutes(canvas, lists);

    y = lists + 7 * kLine;
    const std::string keep = std::string(comforts_.keep_progress ? "[X]" : "[ ]") + " keep-progress";
    const std::string forget = forget_armed_ ? "[ Press again to forget ]" : "[ Forget all progress ]";
    const int cols[kControls] = {kLeft, kLeft + 22, kLeft + 50};
    const int widths[kControls] = {static_cast<int>(keep.size()), static_cast<int>(forget.size()), 8};
    for (int i = 0; i < kControls; ++i) {
      controls_[i] = {cols[i] * kCell - kCell / 2, y - kLine / 8, (widths[i] + 1) * kCell, kLine + kLine / 4};
      if (i == selected_) canvas.Fill(controls_[i], kHighlight);
    }
    canvas.Text(cols[0], y, keep, kWhite);
    canvas.Text(cols[1], y, forget, forget_armed_ ? kRed : kWhite);
    canvas.Text(cols[2], y, "[ Back ]", kGreen);
    y += 2 * kLine;
    canvas.Text(kLeft, y, "Tab or arrows: choose   Space or Enter: do it   Escape: back", kGrey);
    canvas.Text(kLeft, y + kLine, "Every answer stays on this computer; nothing is sent anywhere.", kGrey);
    if (!note_.empty()) canvas.Text(kLeft, y + 2 * kLine + kLine / 2, note_, note_ok_ ? kGreen : kRed);
  }

  Action Key(const SDL_Keysym& k) override {
    const bool shift = (k.mod & KMOD_SHIFT) != 0;
    switch (k.sym) {
      case SDLK_ESCAPE:
        return Action::ShowComforts;
      case SDLK_LEFT:
      case SDLK_UP:
        return Select((selected_ + kControls - 1) % kControls);
      case SDLK_RIGHT:
      case SDLK_DOWN:
        return Select((selected_ + 1) % kControls);
      case SDLK_TAB:
        return Select((selected_ + (shift ? kControls - 1 : 1)) % kControls);
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
      case SDLK_SPACE:
        return Act();
      default:
        return Action::None;
    }
  }

  Action Click(int x, int y) override {
    for (int i = 0; i < kControls; ++i) {
      const SDL_Rect& r = controls_[i];
      if (x < r.x || x >= r.x + r.w || y < r.y || y >= r.y + r.h) continue;
      Select(i);
      return Act();
    }
    return Action::None;
  }

 private:
  static constexpr int kKeep = 0, kForget = 1, kBack = 2, kControls = 3;

  void Summarise() {
    const int64_t now = store::UtcNowMs();
    std::string error;
    if (!store::SummariseStore(store::ProgressStorePath(), now, store::LocalUtcOffsetSeconds(now), summary_,
                               error))
      Note("Cannot read the progress: " + error, false);
  }

  void Note(const std::string& text, bool ok) {
    note_ = PrintableText(text, kColumns - 2 * kLeft - 3);
    note_ok_ = ok;
  }

  Action Select(int control) {
    selected_ = control;
    // Moving away from an armed Forget disarms it.
    if (selected_ != kForget) forget_armed_ = false;
    return Action::None;
  }

  Action Act() {
    if (selected_ == kBack) return Action::ShowComforts;
    if (selected_ == kKeep) {
      comforts_.keep_progress = !comforts_.keep_progress;
      Note(comforts_.keep_progress ? "Answers are kept from the next game on."
                                   : "No answer is kept from now on; what was kept stays until forgotten.",
           true);
      return Action::Changed;
    }
    if (!forget_armed_) {
      // Two presses: a slip of the finger never deletes what took weeks to gather.
      forget_armed_ = true;
      Note("Press it again to delete every answer kept; any other choice keeps them.", false);
      return Action::None;
    }
    forget_armed_ = false;
    std::string error;
    if (store::ForgetStore(store::ProgressStorePath(), error)) {
      Note("Every answer kept was deleted.", true);
    } else {
      Note("Not deleted: " + error, false);
    }
    Summarise();
    return Action::None;
  }

  // 26 bars of one case, 3 lines tall, with the letters below.
  void Bars(Canvas& canvas, int top, int first, int most) const {
    const int height = 3 * kLine;
    for (int i = 0; i < 26; ++i) {
      const progress::Tally& t = summary_.recent[first + i];
      const int col = kLeft + 1 + i * 3;
      const int x = col * kCell - kCell / 2;
      const int w = 2 * kCell;
      if (t.answers() == 0) {
        canvas.Fill({x, top, w, 1}, kDark);
        canvas.Fill({x, top + height - 1, w, 1}, kDark);
        canvas.Fill({x, top, 1, height}, kDark);
        canvas.Fill({x + w - 1, top, 1, height}, kDark);
      } else {
        const int h = std::max(2, static_cast<int>(std::lround(1.0 * height * t.answers() / most)));
        const int right = static_cast<int>(std::lround(1.0 * h * t.right / t.answers()));
        canvas.Fill({x, top + height - right, w, right}, kGreen);
        canvas.Fill({x, top + height - h, w, h - right}, kRed);
      }
      canvas.Text(col, top + height + 2, std::string(1, progress::CaseLetter(first + i)),
                  t.answers() ? kWhite : kDark);
    }
  }

  // The minutes of the last 14 days, right of the lists: a bar a day, today's in yellow.
  void Minutes(Canvas& canvas, int top) const {
    double most = 0;
    for (const double m : summary_.minutes) most = std::max(most, m);
    char text[64];
    std::snprintf(text, sizeof text, "Minutes played, last 14 days (most %.0f)", most);
    const int col0 = kLeft + 36;
    canvas.Text(col0, top, text, kWhite);
    const int height = 3 * kLine, base = top + kLine + kLine / 2 + height;
    canvas.Fill({col0 * kCell, base, 3 * kCell * progress::kPlayedDays, 1}, kDark);
    for (int i = 0; i < progress::kPlayedDays; ++i) {
      const int col = col0 + 3 * i;
      const double m = summary_.minutes[i];
      if (m > 0) {
        const int h = std::max(2, static_cast<int>(std::lround(height * m / std::max(1.0, most))));
        canvas.Fill({col * kCell + 2, base - h, 2 * kCell - 4, h},
                    i == progress::kPlayedDays - 1 ? kYellow : kCyan);
      }
      std::snprintf(text, sizeof text, "%2d", summary_.day_of_month[i]);
      canvas.Text(col, base + 2, text, m > 0 ? kWhite : kDark);
    }
  }

  Comforts& comforts_;
  progress::Summary summary_;
  int selected_ = kBack;
  bool forget_armed_ = false;
  std::string note_;
  bool note_ok_ = true;
  std::array<SDL_Rect, kControls> controls_{};
};

class Page {
 public:
  Page(SdlPlatform& platform, const std::string& path, Comforts& comforts)
      : platform_(platform),
        window_(platform.window()),
        path_(path),
        comforts_(comforts),
        comforts_view_(comforts),
        progress_view_(comforts) {}

  // False when the window was closed (or the program told to stop).
  bool Run() {
    Draw();
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
      // Every event queued is handled before the page saves and draws once for them all; a
      // quit queued behind keys is taken first, and the keys ahead of it are not played out.
      bool more = true;
      while (more) {
        if (event.type == SDL_QUIT || SDL_HasEvent(SDL_QUIT)) {
          SaveIfChanged();
          return false;
        }
        switch (Handle(event)) {
          case Action::Play:
            SaveIfChanged();
            return Leave();
          case Action::Changed:
            changed_ = true;
            break;
          case Action::None:
          case Action::ShowProgress:  // taken by Switch already
          case Action::ShowComforts:
            break;
        }
        more = SDL_PollEvent(&event) != 0;
      }
      SaveIfChanged();
      if (redraw_) Draw();
    }
    SaveIfChanged();
    return false;
  }

 private:
  Action Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_WINDOWEVENT:
        redraw_ = true;
        return Action::None;
      case SDL_KEYDOWN:
        redraw_ = true;
        return Switch(view().Key(event.key.keysym));
      case SDL_MOUSEBUTTONDOWN: {
        if (event.button.button != SDL_BUTTON_LEFT) return Action::None;
        redraw_ = true;
        int x = 0, y = 0;
        if (!ToPage(event.button.x, event.button.y, x, y)) return Action::None;
        return Switch(view().Click(x, y));
      }
      default:
        return Action::None;
    }
  }

  View& view() { return showing_progress_ ? static_cast<View&>(progress_view_) : comforts_view_; }

  // Going from one view to the other is the page's; every other action is the caller's.
  Action Switch(Action a) {
    if (a == Action::ShowProgress) {
      progress_view_.Open();
      showing_progress_ = true;
      return Action::None;
    }
    if (a == Action::ShowComforts) {
      showing_progress_ = false;
      return Action::None;
    }
    return a;
  }

  // The game starts with a clean slate: no key of the page is left for it to read.
  bool Leave() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    return true;
  }

  // Window points to the page's pixels, through the 4:3 area the platform draws it in.
  bool ToPage(int wx, int wy, int& x, int& y) const {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const int px = wx * surface->w / std::max(1, ww), py = wy * surface->h / std::max(1, wh);
    const scaling::Rect area = scaling::FourThreeArea(surface->w, surface->h);
    if (area.w <= 0 || area.h <= 0) return false;
    x = (px - area.x) * kWidth / area.w;
    y = (py - area.y) * kHeight / area.h;
    return x >= 0 && x < kWidth && y >= 0 && y < kHeight;
  }

  void SaveIfChanged() {
    if (!changed_) return;
    changed_ = false;
    redraw_ = true;
    std::string error;
    if (SaveSettings(path_, comforts_, error)) {
      status_ = "Saved in " + path_;
      status_ok_ = true;
      return;
    }
    status_ = "Not saved: " + error;
    status_ok_ = false;
    // Said once on stderr, however many changes fail after it.
    if (!reported_) std::fprintf(stderr, "zubs: settings not saved: %s\n", error.c_str());
    reported_ = true;
  }

  void Draw() {
    redraw_ = false;
    canvas_.Clear();
    int y = kLine / 2;
    canvas_.Text(kLeft, y, "zubs - settings for parents", kYellow);
    y += kLine;
    canvas_.Text(kLeft, y, "Each comfort is off by default; off, the game is exactly as it always was.",
                 kGrey);
    y += 2 * kLine;
    view().Draw(canvas_, y);
    if (!status_.empty())
      canvas_.Text(kLeft, kHeight - kLine - kLine / 2, PrintableText(status_, kColumns - 2 * kLeft - 3),
                   status_ok_ ? kGreen : kRed);
    Frame frame;
    frame.width = kWidth;
    frame.height = kHeight;
    frame.rgb = canvas_.pixels();
    frame.change.whole = true;
    platform_.Present(frame);
  }

  SdlPlatform& platform_;
  SDL_Window* window_;
  const std::string& path_;
  Comforts& comforts_;
  ComfortsView comforts_view_;
  ProgressView progress_view_;
  bool showing_progress_ = false;
  Canvas canvas_;
  bool changed_ = false;  // a change not yet saved
  bool redraw_ = false;
  std::string status_;
  bool status_ok_ = true;
  bool reported_ = false;
};

}  // namespace

bool RunSettingsPage(SdlPlatform& platform, const std::string& path, Comforts& comforts) {
  if (!platform.window()) return true;
  Page page(platform, path, comforts);
  return page.Run();
}

}  // namespace zubs
