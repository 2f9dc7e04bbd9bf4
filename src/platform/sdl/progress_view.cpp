// The Progress view of the parents' page, drawn in the page's own font and colours.
#include "platform/sdl/progress_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zubs {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0xAAAAAA, kDark = 0x555555, kYellow = 0xFFFF55, kGreen = 0x55FF55,
                   kRed = 0xFF5555, kCyan = 0x55FFFF, kHighlight = 0x0000AA;

// A frame one pixel (or one font pixel) wide.
void Frame(PagePainter& p, int x, int y, int w, int h, uint32_t rgb) {
  // An eighth of a cell, but at least one pixel: a cell 16 wide gives 2, and one narrower than 8
  // would otherwise give 0 and no frame at all.
  const int t = std::max(1, p.cw / 8);
  p.Fill(x, y, w, t, rgb);
  p.Fill(x, y + h - t, w, t, rgb);
  p.Fill(x, y, t, h, rgb);
  p.Fill(x + w - t, y, t, h, rgb);
}

// 26 bars of one case: green for right, red for wrong above it, height by answers against the
// most any letter had; a letter never asked is an empty frame and its name is dim.
void LetterBars(PagePainter& p, int left, int top, int height, const progress::Summary& s, int first, int most) {
  for (int i = 0; i < 26; ++i) {
    const progress::Tally& t = s.recent[first + i];
    // Each letter has three cells, its bar two of them, starting half a cell in; the 26th bar ends
    // 77.5 cells from left, inside the 80 columns.
    const int x = left + i * 3 * p.cw + p.cw / 2;
    const int w = 2 * p.cw;
    if (t.answers() == 0) {
      Frame(p, x, top, w, height, kDark);
    } else {
      // most must be at least t.answers(), or the bar would rise above top. With height 64, 3
      // answers against a most of 12 give 16 pixels; very small counts still get a visible sliver
      // of cw / 4 + 1.
      const int h = std::max(p.cw / 4 + 1, static_cast<int>(std::lround(1.0 * height * t.answers() / most)));
      // Only the green part is rounded; red takes what is left, so the two always fill h exactly.
      // One right of three in a bar of 16 gives 5 green and 11 red.
      const int right_h = static_cast<int>(std::lround(1.0 * h * t.right / t.answers()));
      p.Fill(x, top + height - right_h, w, right_h, kGreen);
      p.Fill(x, top + height - h, w, h - right_h, kRed);
    }
    // Text takes a string_view, which finds its length from the terminator here.
    const char name[2] = {progress::CaseLetter(first + i), '\0'};
    p.Text(x + p.cw / 2, top + height + p.lh / 8, name, t.answers() ? kWhite : kDark);
  }
}

}  // namespace

void DrawProgressView(PagePainter& p, int left, int top, const ProgressViewState& state,
                      PageBox (&controls)[kProgressControls]) {
  const progress::Summary& s = state.summary;
  const int cw = p.cw, lh = p.lh;
  int y = top;
  p.Text(left, y, "zubs - progress: what was asked in the last 30 days", kYellow);
  char line[96];
  std::snprintf(line, sizeof line, "%lld answer%s kept", static_cast<long long>(s.answers), s.answers == 1 ? "" : "s");
  // Set flush right in 80 columns: "1 answer kept" is 13 characters and starts at column 67.
  p.Text(left + (80 - static_cast<int>(std::string_view(line).size())) * cw, y, line, kGrey);
  y += lh;
  p.Text(left, y, "green: right   red: wrong   an empty frame: never asked", kGrey);
  y += lh + lh / 2;

  // One maximum over both cases, so that the capitals' and the small letters' bars share a scale
  // and can be compared.
  int most = 1;
  for (const progress::Tally& t : s.recent) most = std::max(most, t.answers());
  const int bar_height = 4 * lh;
  LetterBars(p, left, y, bar_height, s, 0, most);
  y += bar_height + lh + lh / 2;
  LetterBars(p, left, y, bar_height, s, 26, most);
  y += bar_height + lh + lh / 2;
  std::snprintf(line, sizeof line, "the tallest bar: %d answer%s", most, most == 1 ? "" : "s");
  p.Text(left, y, line, kDark);
  y += lh + lh / 2;

  // Left: the letters missed most and the confusions. Right: the minutes of the last 14 days.
  const int lists_top = y;
  p.Text(left, y, "Missed most:", kWhite);
  y += lh;
  std::string missed;
  for (const auto& [letter, times] : s.most_missed) {
    std::snprintf(line, sizeof line, "%c %d   ", letter, times);
    missed += line;
  }
  p.Text(left + 2 * cw, y, s.most_missed.empty() ? "nothing yet" : missed, s.most_missed.empty() ? kGrey : kRed);
  y += lh + lh / 2;
  p.Text(left, y, "Mixed up most:", kWhite);
  y += lh;
  if (s.confusions.empty()) p.Text(left + 2 * cw, y, "no letter mixed up yet", kGrey);
  for (const progress::Confusion& c : s.confusions) {
    std::snprintf(line, sizeof line, "asked %c, pressed %c: %d time%s", c.asked, c.given, c.times,
                  c.times == 1 ? "" : "s");
    p.Text(left + 2 * cw, y, line, kCyan);
    y += lh;
  }

  const int chart_left = left + 42 * cw;
  const int chart_width = 38 * cw;
  // The right column keeps its own height, so the length of the lists on the left does not move
  // the chart.
  int cy = lists_top;
  double most_minutes = 0;
  for (const double m : s.minutes) most_minutes = std::max(most_minutes, m);
  std::snprintf(line, sizeof line, "Minutes played, last 14 days (most %.0f)", most_minutes);
  p.Text(chart_left, cy, line, kWhite);
  cy += lh + lh / 2;
  const int chart_height = 3 * lh;
  // Whole pixels a day: 14 days in 304 pixels (cw 8) get 21 each. The base line is step times the
  // days, not chart_width, so it ends with the last day's column.
  const int step = chart_width / progress::kPlayedDays;
  p.Fill(chart_left, cy + chart_height, step * progress::kPlayedDays, std::max(1, cw / 8), kDark);
  for (int i = 0; i < progress::kPlayedDays; ++i) {
    const int x = chart_left + i * step;
    const double m = s.minutes[i];
    if (m > 0) {
      // The scale is never finer than one minute: if the busiest day had half a minute, its bar is
      // half the chart's height, not all of it.
      const int h = std::max(cw / 4 + 1, static_cast<int>(std::lround(chart_height * m / std::max(1.0, most_minutes))));
      p.Fill(x + cw / 4, cy + chart_height - h, step - cw / 2, h, i == progress::kPlayedDays - 1 ? kYellow : kCyan);
    }
    std::snprintf(line, sizeof line, "%2d", s.day_of_month[i]);
    // Centres the two-character day number under its bar's column.
    p.Text(x + (step - 2 * cw) / 2, cy + chart_height + lh / 4, line, m > 0 ? kWhite : kDark);
  }
  // The controls go below whichever column reached lower; the left one grows by a line with each
  // confusion.
  y = std::max(y, cy + chart_height + lh + lh / 4) + lh;

  // The controls.
  const std::string keep = std::string(state.keep_progress ? "[X]" : "[ ]") + " keep-progress";
  const std::string forget = state.forget_armed ? "[ Press again to forget ]" : "[ Forget all progress ]";
  controls[0] = {left - cw / 2, y - lh / 4, 18 * cw, lh + lh / 2};
  // The width follows the text, as the armed wording is two characters longer. Even then the box
  // ends at column 47.5, before the Back box begins at 49.5.
  controls[1] = {left + 22 * cw - cw / 2, y - lh / 4, static_cast<int>(forget.size() + 1) * cw, lh + lh / 2};
  controls[2] = {left + 50 * cw - cw / 2, y - lh / 4, 9 * cw, lh + lh / 2};
  // Filled before the labels are drawn, or the highlight would cover them.
  for (int i = 0; i < kProgressControls; ++i)
    if (i == state.selected) p.Fill(controls[i].x, controls[i].y, controls[i].w, controls[i].h, kHighlight);
  p.Text(left, y, keep, kWhite);
  p.Text(left + 22 * cw, y, forget, state.forget_armed ? kRed : kWhite);
  p.Text(left + 50 * cw, y, "[ Back ]", kGreen);
  y += 2 * lh;
  p.Text(left, y, "Tab or arrows: choose   Space or Enter: do it   Escape: back to the settings", kGrey);
  y += lh;
  p.Text(left, y, "Every answer stays on this computer; nothing is sent anywhere.", kGrey);
  y += lh + lh / 2;
  // Cut to the view's 80 columns; an empty status draws nothing.
  if (!state.status.empty()) p.Text(left, y, state.status.substr(0, 80), state.status_ok ? kGreen : kRed);
}

}  // namespace zubs
