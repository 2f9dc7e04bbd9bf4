// The settings file's reader on arbitrary bytes (names, values, comments, long lines, any
// byte), and the save's rewrite of that text: whatever the file holds, every message about it
// is printable and short, the rewritten text reads back as exactly the comforts saved,
// every line the game does not own comes through byte for byte, and saving what the file
// already says changes nothing.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "settings/settings_file.h"

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    out.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return out;
}

ZUBS_FUZZ_CHECK bool Printable(const std::string& s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zubs;
  fuzz::Input in(data, size);
  const auto flags = in.Take<uint8_t>();
  const auto volume = in.Take<uint8_t>();
  const std::string_view text = in.Rest();

  Comforts from_file;
  std::vector<std::string> problems;
  ApplySettingsText(text, from_file, problems);
  for (const std::string& p : problems)
    if (!Printable(p) || p.size() > 400) __builtin_trap();

  // What a parent might save over it.
  Comforts want = from_file;
  int bit = 0;
  for (const ComfortInfo& info : ComfortTable()) {
    if (info.flag) {
      if (flags & (1 << bit)) want.*info.flag = !(want.*info.flag);
      ++bit;
    } else if (flags & 0x80) {
      want.*info.level = info.low + volume % (info.high - info.low + 1);
    }
  }
  const std::string saved = UpdatedSettingsText(text, want);
  Comforts back;
  std::vector<std::string> ignored;
  ApplySettingsText(saved, back, ignored);
  if (!(back == want)) __builtin_trap();

  // A line that changed is one the game owns: on its own it sets a comfort without a word.
  const std::vector<std::string_view> before = Lines(text), after = Lines(saved);
  if (after.size() < before.size()) __builtin_trap();
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    Comforts one;
    std::vector<std::string> said;
    ApplySettingsText(before[i], one, said);
    if (!said.empty() || before[i].find('=') == std::string_view::npos) __builtin_trap();
  }
  if (UpdatedSettingsText(text, from_file) != text) __builtin_trap();
  return 0;
}
