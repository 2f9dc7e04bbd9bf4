// A headless machine in a graphics mode for the glyph, guide-line and question-mark tests,
// with the page measurements they share (extent, colours used, enclosed holes).
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/globals.h"
#include "display/machine.h"
#include "platform/headless/headless_platform.h"

namespace zubs {
inline void PrintTo(const Point& p, std::ostream* os) {
  *os << "(" << p.x << "," << p.y << ")";
}
}  // namespace zubs

namespace zubs::testing {

struct Extent {
  bool empty = true;
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct Rig {
  explicit Rig(bool four_colours = false) : platform(36000.0, !four_colours), machine(platform), g(machine) {
    g.OpenDisplay(four_colours);
  }

  void PlacePen(int x, int y) { machine.Draw("BM" + std::to_string(x) + "," + std::to_string(y)); }
  Point pen() const { return machine.screen.pen; }
  int colour() const { return machine.screen.current_colour; }
  int Pixel(int x, int y) const { return machine.screen.Pixel(x, y); }
  std::vector<uint8_t> Page() const {
    const uint8_t* p = machine.screen.active_data();
    return std::vector<uint8_t>(p, p + Screen::kPixels);
  }
  void Clear() { machine.ClearScreen(); }

  Extent SetExtent() const {
    Extent e;
    for (int y = 0; y < Screen::kHeight; ++y) {
      for (int x = 0; x < Screen::kWidth; ++x) {
        if (Pixel(x, y) == 0) continue;
        if (e.empty) {
          e = {false, x, y, x, y};
        } else {
          e.left = std::min(e.left, x), e.right = std::max(e.right, x);
          e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
        }
      }
    }
    return e;
  }

  std::set<int> ColoursUsed() const {
    std::set<int> used;
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x)
        if (Pixel(x, y) != 0) used.insert(Pixel(x, y));
    return used;
  }

  int CountSet() const {
    int n = 0;
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x) n += Pixel(x, y) != 0;
    return n;
  }

  // Background areas that the shape encloses: unset pixels not reachable, moving left,
  // right, up and down, from outside the shape's extent. A solid letter has exactly the
  // counters of its shape (one in A, two in B); an outline a fill missed adds one.
  int EnclosedHoles() const {
    const Extent e = SetExtent();
    if (e.empty) return 0;
    const int left = e.left - 1, top = e.top - 1;
    const int w = e.right - e.left + 3, h = e.bottom - e.top + 3;
    std::vector<uint8_t> seen(static_cast<size_t>(w * h), 0);
    auto unset = [&](int i, int j) { return Pixel(left + i, top + j) == 0; };
    auto flood = [&](int i0, int j0) {
      std::vector<std::pair<int, int>> stack{{i0, j0}};
      seen[j0 * w + i0] = 1;
      while (!stack.empty()) {
        auto [i, j] = stack.back();
        stack.pop_back();
        const int di[] = {1, -1, 0, 0}, dj[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
          const int a = i + di[k], b = j + dj[k];
          if (a < 0 || b < 0 || a >= w || b >= h || seen[b * w + a] || !unset(a, b)) continue;
          seen[b * w + a] = 1;
          stack.push_back({a, b});
        }
      }
    };
    flood(0, 0);  // the frame one pixel outside the extent is all unset and connected
    int holes = 0;
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        if (seen[j * w + i] || !unset(i, j)) continue;
        ++holes;
        flood(i, j);
      }
    }
    return holes;
  }

  HeadlessPlatform platform;
  Machine machine;
  Globals g;
};

// Reference dumps: a window of the page as text, a few "key values" lines and then one
// line per row, '.' for an unset pixel and a hex digit for a colour. They are compared
// decoded, so only a moved or recoloured pixel (or a moved pen) counts as a difference.
struct Window {
  int left = 0, top = 0, width = 0, height = 0;
};

struct Dump {
  Window window;
  Point pen;
  std::vector<int> pixels;  // row by row, -1 where the line is short or the digit unreadable
};

inline std::string DumpWindow(const Rig& rig, const Window& w, const std::string& title) {
  std::ostringstream out;
  out << "zubs-reference " << title << "\n";
  out << "window " << w.left << " " << w.top << " " << w.width << " " << w.height << "\n";
  out << "pen " << rig.pen().x << " " << rig.pen().y << "\n";
  for (int y = w.top; y < w.top + w.height; ++y) {
    for (int x = w.left; x < w.left + w.width; ++x) {
      const int c = rig.Pixel(x, y);
      out << (c == 0 ? '.' : "0123456789abcdef"[c & 15]);
    }
    out << "\n";
  }
  return out.str();
}

inline bool ParseDump(const std::string& text, Dump& d, std::string& error) {
  std::istringstream in(text);
  std::string line;
  bool have_window = false, have_pen = false;
  std::vector<std::string> rows;
  while (std::getline(in, line)) {
    if (line.rfind("zubs-reference", 0) == 0) continue;
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "window") {
      have_window =
          static_cast<bool>(words >> d.window.left >> d.window.top >> d.window.width >> d.window.height);
    } else if (key == "pen") {
      have_pen = static_cast<bool>(words >> d.pen.x >> d.pen.y);
    } else if (!line.empty()) {
      rows.push_back(line);
    }
  }
  if (!have_window || !have_pen || d.window.width <= 0 || d.window.height <= 0) {
    error = "no window or pen line";
    return false;
  }
  if (static_cast<int>(rows.size()) != d.window.height) {
    error =
        "expected " + std::to_string(d.window.height) + " pixel rows, found " + std::to_string(rows.size());
    return false;
  }
  d.pixels.assign(static_cast<size_t>(d.window.width * d.window.height), -1);
  for (int j = 0; j < d.window.height; ++j) {
    for (int i = 0; i < d.window.width && i < static_cast<int>(rows[j].size()); ++i) {
      const char c = rows[j][i];
      int v = -1;
      if (c == '.')
        v = 0;
      else if (c >= '0' && c <= '9')
        v = c - '0';
      else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
      d.pixels[j * d.window.width + i] = v;
    }
  }
  return true;
}

// Compares a fresh dump with the reference file; "" when they agree. On a difference the
// fresh dump is written beside the reference as NAME-ACTUAL.txt. With ZUBS_UPDATE_REFERENCES
// set in the environment the reference is (re)written instead.
inline std::string CompareWithReference(const std::string& path, const std::string& actual) {
  if (std::getenv("ZUBS_UPDATE_REFERENCES") != nullptr) {
    std::ofstream(path) << actual;
    return "";
  }
  std::string actual_path = path;
  const size_t dot = actual_path.rfind('.');
  actual_path.insert(dot == std::string::npos ? actual_path.size() : dot, "-ACTUAL");
  std::ifstream file(path);
  std::stringstream buffer;
  buffer << file.rdbuf();
  auto fail = [&](const std::string& why) {
    std::ofstream(actual_path) << actual;
    return path + ": " + why + " (this drawing is in " + actual_path + ")";
  };
  if (!file) return fail("cannot read the reference");
  Dump want, got;
  std::string error;
  if (!ParseDump(buffer.str(), want, error)) return fail("unreadable reference: " + error);
  if (!ParseDump(actual, got, error)) return fail("unreadable fresh dump: " + error);
  const Window& w = want.window;
  if (w.left != got.window.left || w.top != got.window.top || w.width != got.window.width ||
      w.height != got.window.height)
    return fail("the window differs");
  for (int j = 0; j < w.height; ++j) {
    for (int i = 0; i < w.width; ++i) {
      const int a = want.pixels[j * w.width + i], b = got.pixels[j * w.width + i];
      if (a != b) {
        return fail("first differing pixel (" + std::to_string(w.left + i) + "," + std::to_string(w.top + j) +
                    "): reference " + std::to_string(a) + ", drawn " + std::to_string(b));
      }
    }
  }
  if (!(want.pen == got.pen)) {
    return fail("pen left at (" + std::to_string(got.pen.x) + "," + std::to_string(got.pen.y) +
                "), reference (" + std::to_string(want.pen.x) + "," + std::to_string(want.pen.y) + ")");
  }
  std::remove(actual_path.c_str());
  return "";
}

}  // namespace zubs::testing
