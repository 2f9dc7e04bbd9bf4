// The table of comforts and the rules for their values, shared by the command line,
// the settings file, the parents' page and the browser's query parameters.
#include "settings/comforts.h"

#include <charconv>
#include <cstring>

namespace zubs {

namespace {

// A constant table drives all comfort handling, so no function here names a single comfort. A row
// points at its field in Comforts through flag (a switch) or level (a number), the other pointer
// being null, and the functions below branch on which one is set. An option's text goes from
// ParseComfortOption through FindComfort to SetComfortValue, which checks it before writing to the
// caller's Comforts. Row order matters: kComfortRowsSeen counts the leading rows, so keep-progress
// stays last.
constexpr std::array<ComfortInfo, kComfortCount> kComforts = {{
    {"bright-letters", "letters in light blue and red texts in light red, easier to see",
     "the 52 glyphs are drawn in colour 1 (dark blue on black) and the try-again message, the quit "
     "question and some words in colour 4 (dark red); in four colours nothing changes",
     &Comforts::bright_letters, nullptr, 0, 1},
    {"quick-start", "start at the sound question: no text screens, no title tune",
     "two text screens wait for a key and the title tune plays for about 20 seconds", &Comforts::quick_start,
     nullptr, 0, 1},
    {"calm-keys", "drops keys banged in the title tune, a try-again or the jet (not Escape)",
     "every key typed ahead is answered in order, each wrong one with a full try-again pause, and keys "
     "typed during the title tune answer the sound question and the menu",
     &Comforts::calm_keys, nullptr, 0, 1},
    {"arrow-keys", "arrow keys and Tab move the box cursor; a letter picks its choice",
     "only Space moves the box cursor, one way; letters do nothing in the matching games",
     &Comforts::arrow_keys, nullptr, 0, 1},
    {"sound-sign", "a speaker sign shows for a second when Ctrl+S switches the sound",
     "Ctrl+S switches the answer tunes with no sign on the screen", &Comforts::sound_sign, nullptr, 0, 1},
    {"volume", "loudness of the tunes, 0 to 100 (18 as the game always was)",
     "the square wave is at about 18% of full scale", nullptr, &Comforts::volume, 0, 100},
    {"practice", "letters missed in the last 30 days are asked more often",
     "every letter is asked with the same chance, whatever was missed before", &Comforts::practice, nullptr,
     0, 1},
    {"show-wrong", "a wrong pick in the matching games shows PLEASE TRY AGAIN",
     "a wrong pick in the four matching games only sounds the wrong tune, and nothing with the sound off",
     &Comforts::show_wrong, nullptr, 0, 1},
    {"voice", "a voice says the letters, pictures, questions and answers",
     "the game never speaks: every word is only written on the screen", &Comforts::voice, nullptr, 0, 1},
    {"keep-progress", "keep every answer on this computer for the Progress page (on by default)",
     "nothing is kept: the game reads and writes no files", &Comforts::keep_progress, nullptr, 0, 1, false},
}};

// Matches whole words in lower case only: "On" or an empty value gives false and leaves out
// untouched.
bool SwitchValue(std::string_view v, bool& out) {
  for (const char* on : {"on", "yes", "true", "1"})
    if (v == on) return out = true, true;
  for (const char* off : {"off", "no", "false", "0"})
    if (v == off) return out = false, true;
  return false;
}

}  // namespace

// Twelve bytes hold the longest 32-bit int, "-2147483648" (11 characters). to_chars writes no
// closing null, so the end pointer it returns gives the length.
std::string NumberText(int n) {
  char digits[12];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

std::string PrintableText(std::string_view bytes, size_t longest) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  // The limit counts bytes before escaping: 40 control bytes still come out as 160 characters.
  const bool cut = bytes.size() > longest;
  if (cut) bytes = bytes.substr(0, longest);
  for (const char ch : bytes) {
    // Without the cast a byte past ASCII could be negative where char is signed, and c >> 4 would
    // index before kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7f) {
      out.push_back(ch);
    } else {
      out += "\\x";
      // High half first: byte 0x1b gives 1, then 11, shown as \x1b.
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  if (cut) out += "...";
  return out;
}

const std::array<ComfortInfo, kComfortCount>& ComfortTable() {
  return kComforts;
}

// The result points into the static table itself, never a copy: UpdatedSettingsText subtracts the
// table's start from it to get the row number.
const ComfortInfo* FindComfort(std::string_view name) {
  for (const ComfortInfo& info : kComforts)
    if (name == info.name) return &info;
  return nullptr;
}

std::string ComfortValueText(const Comforts& c, const ComfortInfo& info) {
  if (info.flag) return c.*info.flag ? "on" : "off";
  return NumberText(c.*info.level);
}

bool SetComfortValue(Comforts& c, const ComfortInfo& info, std::string_view value, std::string& error) {
  if (info.flag) {
    bool on = false;
    if (!SwitchValue(value, on)) {
      error = "bad value '" + PrintableText(value) + "' for " + info.name + " (on or off)";
      return false;
    }
    c.*info.flag = on;
    return true;
  }
  int n = 0;
  const char* end = value.data() + value.size();
  const auto [ptr, ec] = std::from_chars(value.data(), end, n);
  // The whole text must be the number: "50x" stops before end, "+5" and " 5" do not parse, and an
  // overflow sets ec. For volume, "-1" and "101" parse but fall outside 0 to 100. Only after this
  // test is c written.
  if (value.empty() || ec != std::errc() || ptr != end || n < info.low || n > info.high) {
    error = "bad value '" + PrintableText(value) + "' for " + info.name + " (" + NumberText(info.low) +
            " to " + NumberText(info.high) + ")";
    return false;
  }
  c.*info.level = n;
  return true;
}

bool ComfortChanged(const Comforts& c, const ComfortInfo& info) {
  // A fresh Comforts is the baseline, so keep-progress counts as changed when it is off.
  const Comforts faithful;
  return info.flag ? c.*info.flag != faithful.*info.flag : c.*info.level != faithful.*info.level;
}

int ParseComfortOption(int argc, char** argv, int& i, Comforts& c, std::string& error) {
  std::string_view arg = argv[i];
  if (arg.substr(0, 2) != "--") return 0;
  arg.remove_prefix(2);
  const size_t eq = arg.find('=');
  // With no '=', eq is npos and substr takes the whole rest as the name.
  const ComfortInfo* info = FindComfort(arg.substr(0, eq));
  if (!info) return 0;
  std::string_view value;
  if (eq != std::string_view::npos) {
    value = arg.substr(eq + 1);
  } else if (info->flag) {
    // A switch never takes the next argument: in "--voice off" the "off" is left for the caller,
    // and only "--voice=off" switches it off.
    value = "on";
  } else if (i + 1 < argc) {
    // i moves before the value is checked, so it has advanced even when the result is -1.
    // "--volume --voice" takes "--voice" as the number and fails.
    value = argv[++i];
  } else {
    error = std::string("--") + info->name + " needs a value (" + NumberText(info->low) + " to " +
            NumberText(info->high) + ")";
    return -1;
  }
  return SetComfortValue(c, *info, value, error) ? 1 : -1;
}

std::string ComfortOptionsHelp() {
  std::string out;
  for (const ComfortInfo& info : kComforts) {
    std::string left = std::string("  --") + info.name + (info.flag ? "[=off]" : " N");
    // Pads to a column of 26, but would also cut longer text. The longest now, "
    // --bright-letters[=off]", is 24; a switch name over 16 characters would lose its end.
    left.resize(26, ' ');
    out += left + info.description + "\n";
  }
  return out;
}

}  // namespace zubs
