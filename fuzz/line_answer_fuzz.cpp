// The line input on arbitrary typing: its answer rules on the raw bytes, and the editor
// itself (echo, Backspace, lines past the screen's edge, refused lines asked again) driven by
// key presses on the headless machine, its answer checked against the line as edited.
#include <algorithm>
#include <string>
#include <vector>

#include "display/line_input.h"
#include "display/machine.h"
#include "fuzz/fuzz_input.h"
#include "platform/headless/headless_platform.h"

namespace {

constexpr size_t kLongestLine = 255;  // the editor takes no more characters than this

// The answer rules, restated plainly: an independent second opinion on every line.
bool ReferenceAnswer(const std::string& line, std::string& answer) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) i = line.size();
  size_t rest;
  if (i < line.size() && line[i] == '"') {
    const size_t close = line.find('"', i + 1);
    answer = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
    rest = close == std::string::npos ? line.size() : close + 1;
  } else {
    const size_t comma = line.find(',', i);
    rest = comma == std::string::npos ? line.size() : comma;
    answer = line.substr(i, rest - i);
    answer.erase(answer.find_last_not_of(' ') + 1);
  }
  return line.find_first_not_of(" \t", rest) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zubs;
  const std::string raw(reinterpret_cast<const char*>(data), size);
  std::string answer, expected;
  const bool accepted = ParseLineAnswer(raw, answer);
  if (accepted != ReferenceAnswer(raw, expected) || (accepted && answer != expected)) __builtin_trap();

  // The same bytes as typing: a mode and a place to start, then one key per byte (Enter
  // ends a line, Backspace takes one back, 0x00 and 0x7f stand for keys without a character).
  fuzz::Input in(data, size);
  const uint8_t setup = in.Take<uint8_t>();
  const uint8_t row = in.Take<uint8_t>(), column = in.Take<uint8_t>();
  // Enough keys to pass the longest line; every echo redraws the frame, so no more.
  const std::string_view keys = in.Rest().substr(0, kLongestLine + 64);
  // One machine for all runs (a new one per run costs more than the run): each run opens
  // its mode afresh and leaves no key and no scheduled press behind.
  static HeadlessPlatform platform(36000.0, true);
  static Machine machine(platform);
  switch (setup % 3) {
    case 0:
      machine.OpenTextMode();
      break;
    case 1:
      machine.OpenGraphics(Mode::Sixteen, (setup >> 2) & 1, (setup >> 3) & 1);
      break;
    default:
      machine.OpenGraphics(Mode::Four);
      break;
  }
  machine.MoveTextCursor(1 + row % 25, 1 + column % 80);
  std::vector<KeyPress> presses;
  std::vector<std::string> lines(1);  // each line as the editor should hold it at its Enter
  for (unsigned char c : keys) {
    if (c == 0 || c == 0x7f) {
      presses.push_back(ExtendedKey(c ? scan::kDel : scan::kUp));
      continue;
    }
    KeyPress press;
    press.code = std::string(1, static_cast<char>(c));
    presses.push_back(press);
    std::string& line = lines.back();
    if (c == 13) {
      lines.emplace_back();
    } else if (c == 8) {
      if (!line.empty()) line.pop_back();
    } else if (c >= 32 && line.size() < kLongestLine) {
      line.push_back(static_cast<char>(c));
    }
  }
  // Typed ahead a buffer-full at a time: the editor takes waiting keys without showing a
  // frame between them, which keeps the runs fast; the last one holds what is left.
  for (size_t first = 0; first < presses.size(); first += Keyboard::kBufferSize) {
    const size_t last = std::min(presses.size(), first + Keyboard::kBufferSize);
    platform.At(
        platform.NowMicros() + static_cast<int64_t>(first) * 1000,
        [&presses, first, last] {
          for (size_t i = first; i < last; ++i) machine.OnKey(presses[i]);
        },
        true);
  }
  // When the keys run out before a line is accepted, the wait for more ends the run.
  platform.should_stop = [] { return true; };
  std::string got;
  bool returned = false;
  try {
    got = ReadLine(machine, "PROMPT");
    returned = true;
  } catch (const ProgramExit&) {
  }
  // The answer is that of the first typed line the rules accept.
  bool any = false;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    std::string want;
    if (ReferenceAnswer(lines[i], want)) {
      if (!returned || got != want) __builtin_trap();
      any = true;
      break;
    }
  }
  if (returned && !any) __builtin_trap();
  platform.should_stop = nullptr;
  while (!platform.timeline_done()) platform.WaitUntil(platform.NowMicros() + 1'000'000);
  while (machine.keyboard.HasKey()) machine.keyboard.ReadKey();
  return 0;
}
