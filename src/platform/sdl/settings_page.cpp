// The parents' page: plain rows of text in the code page 437 font scaled to the window,
// one row per comfort, a Play button and a line that says whether the file was saved.
#include "platform/sdl/settings_page.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "display/font.h"
#include "platform/sdl/sdl_platform.h"
#include "settings/settings_file.h"

namespace zubs {

namespace {

struct Colour {
  uint8_t r, g, b;
};
constexpr Colour kWhite{255, 255, 255}, kGrey{170, 170, 170}, kYellow{255, 255, 85}, kGreen{85, 255, 85},
    kRed{255, 85, 85}, kHighlight{0, 0, 170}, kBackground{0, 0, 0};

constexpr int kPlay = kComfortCount;  // the row after the comforts
constexpr int kRows = kComfortCount + 1;

class Page {
 public:
  Page(SdlPlatform& platform, const std::string& path, Comforts& comforts)
      : window_(platform.window()), renderer_(platform.renderer()), path_(path), comforts_(comforts) {}

  // False when the window was closed.
  bool Run() {
    Draw();
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          return false;
        case SDL_WINDOWEVENT:
          Draw();
          break;
        case SDL_KEYDOWN:
          if (Key(event.key.keysym)) return Leave();
          Draw();
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (event.button.button == SDL_BUTTON_LEFT && Click(event.button.x, event.button.y)) return Leave();
          Draw();
          break;
        default:
          break;
      }
    }
    return false;
  }

 private:
  // The game starts with a clean slate: no key of the page is left for it to read.
  bool Leave() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    return true;
  }

  // True when the parent chose to play.
  bool Key(const SDL_Keysym& k) {
    const bool shift = (k.mod & KMOD_SHIFT) != 0;
    switch (k.sym) {
      case SDLK_UP:
        selected_ = (selected_ + kRows - 1) % kRows;
        return false;
      case SDLK_DOWN:
        selected_ = (selected_ + 1) % kRows;
        return false;
      case SDLK_TAB:
        selected_ = (selected_ + (shift ? kRows - 1 : 1)) % kRows;
        return false;
      case SDLK_ESCAPE:
        return true;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
      case SDLK_SPACE:
        if (selected_ == kPlay) return true;
        Toggle(selected_);
        return false;
      case SDLK_LEFT:
      case SDLK_RIGHT:
      case SDLK_PAGEUP:
      case SDLK_PAGEDOWN: {
        if (selected_ == kPlay) return false;
        const ComfortInfo& info = ComfortTable()[selected_];
        const bool up = k.sym == SDLK_RIGHT || k.sym == SDLK_PAGEUP;
        if (info.flag) {
          if (comforts_.*info.flag != up) Toggle(selected_);
        } else {
          const int step = k.sym == SDLK_PAGEUP || k.sym == SDLK_PAGEDOWN ? 10 : 1;
          SetLevel(info, comforts_.*info.level + (up ? step : -step));
        }
        return false;
      }
      default:
        return false;
    }
  }

  // Window points to renderer pixels (they differ on a high-density display).
  void ToPixels(int& x, int& y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    x = x * pw / std::max(1, ww);
    y = y * ph / std::max(1, wh);
  }

  bool Click(int x, int y) {
    ToPixels(x, y);
    for (int row = 0; row < kRows; ++row) {
      if (!Inside(rows_[row], x, y)) continue;
      selected_ = row;
      if (row == kPlay) return true;
      const ComfortInfo& info = ComfortTable()[row];
      if (info.flag) {
        Toggle(row);
      } else if (Inside(minus_, x, y)) {
        SetLevel(info, comforts_.*info.level - 1);
      } else if (Inside(plus_, x, y)) {
        SetLevel(info, comforts_.*info.level + 1);
      } else if (Inside(bar_, x, y)) {
        const int span = std::max(1, bar_.w - 1);
        SetLevel(info, info.low + ((x - bar_.x) * (info.high - info.low) + span / 2) / span);
      }
      return false;
    }
    return false;
  }

  static bool Inside(const SDL_Rect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
  }

  void Toggle(int row) {
    const ComfortInfo& info = ComfortTable()[row];
    if (!info.flag) return;
    comforts_.*info.flag = !(comforts_.*info.flag);
    Save();
  }

  void SetLevel(const ComfortInfo& info, int value) {
    value = std::clamp(value, info.low, info.high);
    if (value == comforts_.*info.level) return;
    comforts_.*info.level = value;
    Save();
  }

  void Save() {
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

  // One line of text at (x, y), each font pixel a scale x scale square.
  void Text(int x, int y, std::string_view text, Colour c) const {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    std::vector<SDL_Rect> runs;
    for (size_t i = 0; i < text.size(); ++i) {
      const uint8_t* glyph = kFont8x16[static_cast<uint8_t>(text[i])];
      const int cx = x + static_cast<int>(i) * 8 * scale_;
      for (int row = 0; row < 16; ++row) {
        int bit = 0;
        while (bit < 8) {
          if (!(glyph[row] & (0x80 >> bit))) {
            ++bit;
            continue;
          }
          const int start = bit;
          while (bit < 8 && (glyph[row] & (0x80 >> bit))) ++bit;
          runs.push_back({cx + start * scale_, y + row * scale_, (bit - start) * scale_, scale_});
        }
      }
    }
    if (!runs.empty()) SDL_RenderFillRects(renderer_, runs.data(), static_cast<int>(runs.size()));
  }

  void Fill(const SDL_Rect& r, Colour c) const {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, &r);
  }

  void Draw() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // 84 columns and 30 lines of the 8 x 16 font fit at this whole scale.
    scale_ = std::max(1, std::min(w / (84 * 8), h / (30 * 16)));
    const int cw = 8 * scale_, lh = 16 * scale_;
    const int left = std::max(cw, (w - 80 * cw) / 2);
    int y = std::max(lh, (h - 28 * lh) / 2);
    SDL_SetRenderTarget(renderer_, nullptr);
    Fill({0, 0, w, h}, kBackground);

    Text(left, y, "zubs - settings for parents", kYellow);
    y += lh;
    Text(left, y, "Each comfort is off by default; off, the game is exactly as it always was.", kGrey);
    y += 2 * lh;
    for (int row = 0; row < kComfortCount; ++row) {
      const ComfortInfo& info = ComfortTable()[row];
      rows_[row] = {left - cw / 2, y - lh / 4, 80 * cw, 2 * lh + lh / 2};
      if (row == selected_) Fill(rows_[row], kHighlight);
      if (info.flag) {
        Text(left, y, std::string(comforts_.*info.flag ? "[X] " : "[ ] ") + info.name, kWhite);
      } else {
        const int value = comforts_.*info.level;
        const std::string label = std::string(info.name) + " " + std::to_string(value);
        Text(left, y, "    " + label, kWhite);
        // [-], a bar from low to high and [+], after the label.
        const int bx = left + 20 * cw;
        minus_ = {bx, y, 3 * cw, lh};
        Text(minus_.x, y, "[-]", kWhite);
        bar_ = {bx + 4 * cw, y + lh / 4, 30 * cw, lh / 2};
        Fill(bar_, kGrey);
        const int filled = bar_.w * (value - info.low) / std::max(1, info.high - info.low);
        Fill({bar_.x, bar_.y, filled, bar_.h}, kYellow);
        plus_ = {bar_.x + bar_.w + cw, y, 3 * cw, lh};
        Text(plus_.x, y, "[+]", kWhite);
      }
      Text(left + 4 * cw, y + lh, info.description, kGrey);
      y += 3 * lh;
    }
    rows_[kPlay] = {left - cw / 2, y - lh / 4, 10 * cw, lh + lh / 2};
    if (selected_ == kPlay) Fill(rows_[kPlay], kHighlight);
    Text(left, y, "[ Play ]", kGreen);
    y += 2 * lh;
    Text(left, y, "Up/Down or Tab: choose   Space: switch   Left/Right: volume   Enter: play", kGrey);
    y += lh;
    Text(left, y, "A click works too. Escape plays. Changes are saved at once.", kGrey);
    y += lh;
    // Every banged key is answered in turn, each wrong one with a pause of seconds.
    Text(left, y, "A child who bangs keys? With calm-keys an Escape waits one pause at most.", kGrey);
    y += 2 * lh;
    if (!status_.empty()) Text(left, y, status_.substr(0, 80), status_ok_ ? kGreen : kRed);
    SDL_RenderPresent(renderer_);
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  const std::string& path_;
  Comforts& comforts_;
  int selected_ = 0;
  int scale_ = 1;
  SDL_Rect rows_[kRows]{};
  SDL_Rect minus_{}, plus_{}, bar_{};
  std::string status_;
  bool status_ok_ = true;
  bool reported_ = false;
};

}  // namespace

bool RunSettingsPage(SdlPlatform& platform, const std::string& path, Comforts& comforts) {
  if (!platform.window() || !platform.renderer()) return true;
  Page page(platform, path, comforts);
  return page.Run();
}

}  // namespace zubs
