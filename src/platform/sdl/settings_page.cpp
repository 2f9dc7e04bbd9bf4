// The parents' page: rows of text in the code page 437 font on a 640 x 480 picture, which the
// platform shows as it shows the game's own (scaled sharply into the window's 4:3 area): one
// row per comfort, a Play button and a line that says whether the file was saved.
#include "platform/sdl/settings_page.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "display/font.h"
#include "platform/scaling.h"
#include "platform/sdl/sdl_platform.h"
#include "settings/settings_file.h"

namespace zubs {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0xAAAAAA, kYellow = 0xFFFF55, kGreen = 0x55FF55,
                   kRed = 0xFF5555, kHighlight = 0x0000AA, kBackground = 0x000000;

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
enum class Action { None, Changed, Play };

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
      case SDLK_ESCAPE:
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        return Action::Play;
      case SDLK_SPACE:
        if (selected_ == kPlay) return Action::Play;
        return Toggle(selected_);
      case SDLK_LEFT:
      case SDLK_RIGHT:
      case SDLK_PAGEUP:
      case SDLK_PAGEDOWN: {
        if (selected_ == kPlay) return Action::None;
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
  static constexpr int kRows = kComfortCount + 1;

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

class Page {
 public:
  Page(SdlPlatform& platform, const std::string& path, Comforts& comforts)
      : platform_(platform), window_(platform.window()), path_(path), comforts_(comforts), view_(comforts) {}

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
        return view_.Key(event.key.keysym);
      case SDL_MOUSEBUTTONDOWN: {
        if (event.button.button != SDL_BUTTON_LEFT) return Action::None;
        redraw_ = true;
        int x = 0, y = 0;
        if (!ToPage(event.button.x, event.button.y, x, y)) return Action::None;
        return view_.Click(x, y);
      }
      default:
        return Action::None;
    }
  }

  // The game starts with a clean slate: no key of the page is left for it to read.
  bool Leave() {
    // Flushing only empties SDL's queue, so key presses still held by the system are pumped into
    // it first. The range from SDL_KEYDOWN to SDL_TEXTINPUT takes key releases with it.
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
    view_.Draw(canvas_, y);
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
  ComfortsView view_;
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
