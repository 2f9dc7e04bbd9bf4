// Script parsing for zubs-replay: key names and modifiers as a PC keyboard reports them,
// with the lock states in force, placed on the virtual timeline.
#include "script/replay_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string_view>

#include "display/cp437.h"
#include "platform/pc_keys.h"
#include "script/script_words.h"

namespace zubs::replay {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
  return s.size() > prefix.size() && Lower(s.substr(0, prefix.size())) == prefix;
}

// The keys without a printable character that a script names, by their PC scan codes.
struct NamedKey {
  const char* name;
  uint8_t scan;
  bool grey_pad;  // on the separate cursor pad (ShiftState bit 128)
};
constexpr NamedKey kNamedKeys[] = {
    {"enter", 28, false},        {"escape", 1, false},        {"space", 57, false},
    {"backspace", 14, false},    {"tab", 15, false},          {"up", scan::kUp, true},
    {"down", scan::kDown, true}, {"left", scan::kLeft, true}, {"right", scan::kRight, true},
    {"home", scan::kHome, true}, {"end", scan::kEnd, true},   {"pgup", scan::kPgUp, true},
    {"pgdn", scan::kPgDn, true}, {"ins", scan::kIns, true},   {"del", scan::kDel, true},
};

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The character a US keyboard types on that key without Shift (what Ctrl's code follows).
char UnshiftedCharacter(uint8_t scan) {
  for (int c = 32; c < 127; ++c) {
    const char ch = static_cast<char>(c);
    if (ScanCodeForChar(ch) == scan && !(CharKey(ch).shift & shift_state::kLeftShift)) return ch;
  }
  return 0;
}

// A script's Shift is the left one.
uint8_t ModifierBits(bool ctrl, bool shift, bool alt) {
  return pc::ShiftState({.left_shift = shift, .ctrl = ctrl, .alt = alt}, false);
}

// A press of a printable ASCII character's key on a US keyboard, with the modifiers and locks
// in force; Ctrl and Alt give the PC's codes for the key.
KeyPress CharPress(char c, bool ctrl, bool shift, bool alt, uint8_t locks) {
  const bool caps = (locks & shift_state::kCapsLock) != 0;
  if (IsLetter(c)) {
    // A capital named is a capital typed; Shift, or Caps Lock (not both), makes one of a small letter.
    const bool capital = std::isupper(static_cast<unsigned char>(c)) || (shift != caps);
    c = static_cast<char>(capital ? std::toupper(static_cast<unsigned char>(c))
                                  : std::tolower(static_cast<unsigned char>(c)));
  }
  KeyPress k = CharKey(c, locks);
  k.shift |= ModifierBits(ctrl, shift, alt);
  const pc::Modifiers mods{(k.shift & shift_state::kLeftShift) != 0, ctrl, alt,
                           (locks & shift_state::kNumLock) != 0};
  const char ctrl_key = IsLetter(c) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                                    : UnshiftedCharacter(k.scan);
  if (std::optional<std::string> code = pc::CommandCharacterCode(k.scan, mods, ctrl_key)) k.code = *code;
  return k;
}

// A press of a key whose character is outside ASCII (no key of a US keyboard has it).
KeyPress ForeignCharPress(char32_t character, bool ctrl, bool shift, bool alt, uint8_t locks) {
  KeyPress k;
  k.code = pc::TypedCharacter(character);
  k.shift = locks | ModifierBits(ctrl, shift, alt);
  const pc::Modifiers mods{shift, ctrl, alt, (locks & shift_state::kNumLock) != 0};
  if (std::optional<std::string> code = pc::CommandCharacterCode(0, mods, 0)) k.code = *code;
  return k;
}

}  // namespace

bool ParseKey(const std::string& token, bool caps, bool num, KeyPress& out, std::string& message) {
  bool ctrl = false, shift = false, alt = false;
  std::string rest = token;
  for (;;) {
    if (StartsWithNoCase(rest, "ctrl+")) {
      ctrl = true;
      rest = rest.substr(5);
    } else if (StartsWithNoCase(rest, "shift+")) {
      shift = true;
      rest = rest.substr(6);
    } else if (StartsWithNoCase(rest, "alt+")) {
      alt = true;
      rest = rest.substr(4);
    } else {
      break;
    }
  }
  const uint8_t locks = (caps ? shift_state::kCapsLock : 0) | (num ? shift_state::kNumLock : 0);
  const uint8_t mods = ModifierBits(ctrl, shift, alt);
  const pc::Modifiers pc_mods{shift, ctrl, alt, num};
  if (!rest.empty() && static_cast<unsigned char>(rest[0]) >= 0x80) {
    size_t i = 0;
    const std::optional<char32_t> cp = pc::NextCodePoint(rest, i);
    if (cp && i == rest.size() && !pc::TypedCharacter(*cp).empty()) {
      out = ForeignCharPress(*cp, ctrl, shift, alt, locks);
      return true;
    }
    message = "not one character (UTF-8): '" + rest + "'";
    return false;
  }
  if (rest.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(rest[0]);
    if (c < 33 || c > 126) {
      message = "not a printable key: '" + rest + "'";
      return false;
    }
    out = CharPress(rest[0], ctrl, shift, alt, locks);
    return true;
  }
  const std::string name = Lower(rest);
  auto fixed = [&](uint8_t scan, bool extended) {
    out = KeyPress{};
    out.scan = scan;
    out.shift = locks | mods | (extended ? shift_state::kExtended : 0);
    out.code = pc::FixedKeyCode(scan, extended, pc_mods).value_or(std::string());
  };
  if (name.size() >= 2 && name[0] == 'f' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    char* end = nullptr;
    const long n = std::strtol(name.c_str() + 1, &end, 10);
    if (*end == '\0' && n >= 1 && n <= 10 && name.size() <= 3) {
      fixed(static_cast<uint8_t>(scan::kF1 + n - 1), false);
      return true;
    }
  }
  for (const NamedKey& k : kNamedKeys) {
    if (name != k.name) continue;
    fixed(k.scan, k.grey_pad);
    return true;
  }
  // '#' has a name too: on a line, a word that starts with it starts a comment.
  if (name == "hash") {
    out = CharPress('#', ctrl, shift, alt, locks);
    return true;
  }
  message = "unknown key '" + token + "'";
  return false;
}

std::string KeyName(const KeyPress& press) {
  const bool caps = (press.shift & shift_state::kCapsLock) != 0;
  const bool num = (press.shift & shift_state::kNumLock) != 0;
  // Every name ParseKey knows, plain first, then with each set of modifiers: the first that
  // makes this press is its name, so the round trip holds by the parser's own rules.
  std::vector<std::string> bases;
  // Not "#" but "Hash": a word that starts with '#' starts a comment, so "key #" presses nothing.
  for (int c = 33; c < 127; ++c)
    if (c != '#') bases.emplace_back(1, static_cast<char>(c));
  bases.emplace_back("Hash");
  for (const NamedKey& k : kNamedKeys) {
    std::string name = k.name;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    bases.push_back(name);
  }
  for (int n = 1; n <= 10; ++n) bases.push_back("F" + std::to_string(n));
  // The code page's upper half, and one character it lacks (which types "?" from no key).
  for (int byte = 0x80; byte < 0x100; ++byte)
    bases.push_back(Cp437ToUtf8(std::string(1, static_cast<char>(byte))));
  bases.emplace_back("\u20ac");
  static constexpr const char* kPrefixes[] = {
      "", "shift+", "ctrl+", "alt+", "ctrl+shift+", "alt+shift+", "ctrl+alt+", "ctrl+alt+shift+"};
  // A press no name makes exactly (the right Shift, a key of another layout) gets the nearest:
  // the same code from the same key, else the same code, which is what the game reads.
  for (int closeness = 0; closeness < 3; ++closeness) {
    for (const char* prefix : kPrefixes) {
      for (const std::string& base : bases) {
        KeyPress made;
        std::string message;
        if (!ParseKey(prefix + base, caps, num, made, message) || made.code != press.code) continue;
        if (closeness == 2 || (made.scan == press.scan && (closeness == 1 || made.shift == press.shift)))
          return prefix + base;
      }
    }
  }
  return {};
}

bool ParseClock(const std::string& text, double& seconds) {
  // HH:MM:SS, then a '.' and one to six digits of the second when it has a fraction.
  const bool fraction = text.size() > 8;
  if (text.size() < 8 || (fraction && (text[8] != '.' || text.size() < 10 || text.size() > 15))) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == 8) continue;  // the '.'
    const bool colon = i == 2 || i == 5;
    if (colon ? text[i] != ':' : !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  auto number = [&](size_t at, size_t digits) {
    int n = 0;
    for (size_t i = at; i < at + digits; ++i) n = n * 10 + (text[i] - '0');
    return n;
  };
  const int h = number(0, 2), m = number(3, 2), s = number(6, 2);
  if (h > 23 || m > 59 || s > 59) return false;
  int micros = fraction ? number(9, text.size() - 9) : 0;
  for (size_t digits = fraction ? text.size() - 9 : 6; digits < 6; ++digits) micros *= 10;
  seconds = h * 3600.0 + m * 60.0 + s + micros / 1e6;
  return true;
}

std::string ClockText(double seconds) {
  // Whole microseconds, cut (not rounded) so that a time is never put after its own moment.
  const int64_t micros =
      std::clamp<int64_t>(static_cast<int64_t>(std::floor(seconds * 1e6)), 0, 86'400'000'000 - 1);
  const int64_t whole = micros / 1'000'000;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%06d", static_cast<int>(whole / 3600),
                static_cast<int>(whole / 60 % 60), static_cast<int>(whole % 60),
                static_cast<int>(micros % 1'000'000));
  return text;
}

namespace {

// A fault of one line: what ParseError says of it.
struct LineFault {
  std::string message;
};

// The state of a script being read: the virtual time, the lock states and the snap names so far.
class Parser {
 public:
  explicit Parser(Script& script) : script_(script) {}

  void Line(const std::string& raw);
  int64_t now_us() const { return now_us_; }
  // A recording names its options before its first command ("# options: ...").
  bool recorded() const { return options_seen_; }

 private:
  struct Command {
    std::string_view name;
    std::string_view arguments;  // as the usage names them
    void (Parser::*parse)(const std::string& raw, const std::vector<std::string>& args);
  };
  static const Command kCommands[];

  uint8_t locks() const { return (caps_ ? shift_state::kCapsLock : 0) | (num_ ? shift_state::kNumLock : 0); }
  void Add(ScriptLine::Kind kind, std::string text) {
    script_.lines.push_back(ScriptLine{kind, now_us_, locks(), std::move(text)});
  }

  void Key(const std::string& raw, const std::vector<std::string>& args);
  void Type(const std::string& raw, const std::vector<std::string>& args);
  void Lock(const std::string& raw, const std::vector<std::string>& args);
  void Wait(const std::string& raw, const std::vector<std::string>& args);
  void Snap(const std::string& raw, const std::vector<std::string>& args);
  void Note(std::string_view comment);

  Script& script_;
  bool commands_seen_ = false, options_seen_ = false;
  bool caps_ = false, num_ = false;
  int64_t now_us_ = 0;
  std::set<std::string> snaps_;
};

const Parser::Command Parser::kCommands[] = {
    {"key", "K [K ...]", &Parser::Key},
    {"type", "TEXT", &Parser::Type},
    {"lock", "caps|num on|off", &Parser::Lock},
    {"wait", "SECONDS", &Parser::Wait},
    {"snap", "NAME", &Parser::Snap},
};

void Parser::Line(const std::string& raw) {
  Words words(raw);
  std::string_view command;
  if (!words.Next(command)) return;
  if (command[0] == '#') {
    Note(Trim(raw));
    return;
  }
  commands_seen_ = true;
  // The words after the command, up to one that starts a comment.
  std::vector<std::string> args;
  for (std::string_view w; words.Next(w) && w[0] != '#';) args.emplace_back(w);
  for (const Command& c : kCommands) {
    if (command != c.name) continue;
    (this->*c.parse)(raw, args);
    return;
  }
  std::string names;
  for (const Command& c : kCommands) names += (names.empty() ? "" : ", ") + std::string(c.name);
  throw LineFault{"unknown command '" + std::string(command) + "' (" + names + ")"};
}

void Parser::Key(const std::string&, const std::vector<std::string>& args) {
  if (args.empty()) throw LineFault{"key needs at least one key"};
  std::string keys;
  for (const std::string& a : args) {
    KeyPress press;
    std::string message;
    if (!ParseKey(a, caps_, num_, press, message)) throw LineFault{message};
    keys += (keys.empty() ? "" : " ") + a;
  }
  Add(ScriptLine::Kind::Keys, std::move(keys));
}

void Parser::Type(const std::string& raw, const std::vector<std::string>&) {
  // The rest of the line after one blank, taken literally ('#' included).
  const size_t start = raw.find("type") + 5;
  std::string typed = start <= raw.size() ? raw.substr(start) : "";
  if (typed.empty()) throw LineFault{"type needs text"};
  for (size_t i = 0; i < typed.size();) {
    const std::optional<char32_t> cp = pc::NextCodePoint(typed, i);
    if (!cp || pc::TypedCharacter(*cp).empty())
      throw LineFault{"type takes printable characters only (UTF-8)"};
  }
  // Only the text is kept: its presses are made one at a time as the game plays.
  Add(ScriptLine::Kind::Type, std::move(typed));
}

void Parser::Lock(const std::string&, const std::vector<std::string>& args) {
  if (args.size() != 2 || (args[0] != "caps" && args[0] != "num") || (args[1] != "on" && args[1] != "off"))
    throw LineFault{"lock takes caps|num and on|off"};
  (args[0] == "caps" ? caps_ : num_) = args[1] == "on";
}

void Parser::Wait(const std::string&, const std::vector<std::string>& args) {
  char* end = nullptr;
  const double s = args.size() == 1 ? std::strtod(args[0].c_str(), &end) : -1;
  if (args.size() != 1 || *end != '\0' || !std::isfinite(s) || s < 0 || s > 86400 ||
      !std::isdigit(static_cast<unsigned char>(args[0][0])))
    throw LineFault{"wait takes a number of seconds from 0 to 86400"};
  const int64_t us = static_cast<int64_t>(std::llround(s * 1e6));
  // The clock stays far from overflow: the run itself and the time after it add to this.
  if (now_us_ + us > kLongestScriptUs)
    throw LineFault{"the waits add up to more than " + std::to_string(kLongestScriptUs / 86'400'000'000) +
                    " days"};
  now_us_ += us;
}

void Parser::Snap(const std::string&, const std::vector<std::string>& args) {
  if (args.size() != 1) throw LineFault{"snap takes one name"};
  for (char c : args[0])
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
      throw LineFault{"a snap name holds letters, digits, '_' and '-' only"};
  if (!snaps_.insert(args[0]).second) throw LineFault{"snap name '" + args[0] + "' used twice"};
  Add(ScriptLine::Kind::Snap, args[0]);
}

// The comments a recording holds for zubs-replay: "# options: ..." (once, before the first
// command) and "# clock: HH:MM:SS.ffffff". Every other comment is the reader's.
void Parser::Note(std::string_view comment) {
  static constexpr std::string_view kOptions = "# options:", kClock = "# clock:";
  std::vector<std::string> words;
  const bool options = comment.starts_with(kOptions);
  if (!options && !comment.starts_with(kClock)) return;
  Words split(comment.substr(options ? kOptions.size() : kClock.size()));
  for (std::string_view w; split.Next(w);) words.emplace_back(w);
  if (!options) {
    double seconds = 0;
    if (words.size() != 1 || !ParseClock(words[0], seconds))
      throw LineFault{"a clock line takes one time HH:MM:SS or HH:MM:SS.ffffff"};
    script_.clock_readings.push_back(seconds);
    return;
  }
  if (commands_seen_) throw LineFault{"the options line must come before the first command"};
  if (options_seen_) throw LineFault{"a second options line (a script has one at most)"};
  options_seen_ = true;
  ReplayOptions checked;
  for (size_t i = 0; i < words.size(); ++i) {
    std::string error;
    const int taken = ParseReplayOption(words, i, checked, error);
    if (taken < 0) throw LineFault{error};
    if (taken == 0) throw LineFault{"unknown option '" + words[i] + "'"};
  }
  script_.options = std::move(words);
}

}  // namespace

int ParseReplayOption(const std::vector<std::string>& words, size_t& i, ReplayOptions& options,
                      std::string& error) {
  if (words[i] == "--four-colour") {
    options.four_colour = true;
    return 1;
  }
  if (words[i] == "--start") {
    if (i + 1 >= words.size() || !ParseClock(words[i + 1], options.start_seconds)) {
      error = "--start takes a time HH:MM:SS or HH:MM:SS.ffffff";
      return -1;
    }
    ++i;
    return 1;
  }
  // The comforts read their own arguments, from words as from a command line.
  std::vector<char*> argv;
  argv.reserve(words.size());
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  int at = static_cast<int>(i);
  const int taken =
      ParseComfortOption(static_cast<int>(argv.size()), argv.data(), at, options.comforts, error);
  i = static_cast<size_t>(at);
  return taken;
}

Script ParseScript(std::istream& in, std::vector<ParseError>& errors) {
  Script script;
  Parser parser(script);
  LineReader reader(in);
  std::string raw;
  for (;;) {
    const LineReader::Status status = reader.Next(raw);
    if (status == LineReader::Status::End) break;
    if (status == LineReader::Status::ReadError) {
      errors.push_back({0, "", reader.ReadError()});
      break;
    }
    if (status == LineReader::Status::TooLong) {
      errors.push_back(reader.TooLong(raw));
      continue;
    }
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    try {
      parser.Line(raw);
    } catch (const LineFault& fault) {
      errors.push_back({reader.number(), raw.substr(0, 80), fault.message});
    }
    // zubs --record writes whole lines only: a last line without its line end was cut short
    // (a full disk), and "wait 0.0" of "wait 0.010250" would replay as another wait.
    if (!reader.ended() && parser.recorded())
      errors.push_back(
          {reader.number(), raw.substr(0, 80),
           "the recording's last line has no line end: it was cut short (remove the line, or end it)"});
  }
  script.end_us = parser.now_us();
  return script;
}

Script ParseScript(const std::string& text, std::vector<ParseError>& errors) {
  std::istringstream in(text);
  return ParseScript(in, errors);
}

bool ScriptCursor::Next(ScriptEvent& event) {
  while (line_ < script_.lines.size()) {
    const ScriptLine& l = script_.lines[line_];
    event.at_us = l.at_us;
    if (l.kind == ScriptLine::Kind::Snap) {
      event.kind = ScriptEvent::Kind::Snap;
      event.name = l.text;
      ++line_;
      return true;
    }
    if (at_ >= l.text.size()) {
      ++line_;
      at_ = 0;
      continue;
    }
    event.kind = ScriptEvent::Kind::Press;
    const bool caps = (l.locks & shift_state::kCapsLock) != 0, num = (l.locks & shift_state::kNumLock) != 0;
    if (l.kind == ScriptLine::Kind::Keys) {
      size_t end = l.text.find(' ', at_);
      if (end == std::string::npos) end = l.text.size();
      std::string message;
      ParseKey(l.text.substr(at_, end - at_), caps, num, event.press, message);
      at_ = end + 1;
    } else {
      // The text was checked when the script was read.
      const char32_t cp = pc::NextCodePoint(l.text, at_).value_or(0);
      event.press = cp < 127 ? CharPress(static_cast<char>(cp), false, false, false, l.locks)
                             : ForeignCharPress(cp, false, false, false, l.locks);
    }
    return true;
  }
  return false;
}

std::string Cp437ToUtf8(const std::string& bytes) {
  std::string out;
  for (char ch : bytes) {
    // The code page's glyphs, control bytes included (3 is the heart); NUL shows as a blank.
    const char32_t u = ch == '\0' ? U' ' : kCp437ToUnicode[static_cast<unsigned char>(ch)];
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xc0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3f));
    } else {
      out += static_cast<char>(0xe0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (u & 0x3f));
    }
  }
  return out;
}

}  // namespace zubs::replay
