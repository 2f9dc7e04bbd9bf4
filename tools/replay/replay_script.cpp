// Script parsing for zubs-replay: key names and modifiers as a PC keyboard reports them,
// with the lock states in force, placed on the virtual timeline.
#include "replay/replay_script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace zubs::replay {
namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char above 127 can be.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The prefix must be given in lower case, as only s is lowered. Something has to follow it:
// "ctrl+" alone does not match, while "ctrl++" matches and leaves "+" as the key.
bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
  return s.size() > prefix.size() && Lower(s.substr(0, prefix.size())) == prefix;
}

// A nonzero code makes ParseKey build the press from the character and ignore scan; with code 0
// the press comes from scan and grey_pad.
struct NamedKey {
  const char* name;
  char code;      // the character, or 0 for a key that has none
  uint8_t scan;   // the scan code of a key without a character
  bool grey_pad;  // on the separate cursor pad (ShiftState bit 128)
};
// Names stand in lower case because ParseKey lowers the token before it compares.
constexpr NamedKey kNamedKeys[] = {
    {"enter", '\r', 0, false},      {"escape", '\x1b', 0, false},   {"space", ' ', 0, false},
    {"backspace", '\b', 0, false},  {"tab", '\t', 0, false},        {"up", 0, scan::kUp, true},
    {"down", 0, scan::kDown, true}, {"left", 0, scan::kLeft, true}, {"right", 0, scan::kRight, true},
    {"home", 0, scan::kHome, true}, {"end", 0, scan::kEnd, true},   {"pgup", 0, scan::kPgUp, true},
    {"pgdn", 0, scan::kPgDn, true}, {"ins", 0, scan::kIns, true},   {"del", 0, scan::kDel, true},
};

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string Trim(const std::string& s) {
  // Form feed and vertical tab are not stripped here, so a line of nothing else gets past
  // ParseScript's empty test and is caught by its check for no words.
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The words of a line up to a word that starts a comment.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) {
    // Only a '#' at the start of a word begins a comment. "key #" therefore has no arguments,
    // while "shift+#" is still a key.
    if (w[0] == '#') break;
    words.push_back(w);
  }
  return words;
}

// A key press built from a character with the modifiers and locks in force.
KeyPress CharPress(char c, bool ctrl, bool shift, bool alt, uint8_t locks) {
  const uint8_t mods =
      (ctrl ? shift_state::kCtrl : 0) | (shift ? shift_state::kLeftShift : 0) | (alt ? shift_state::kAlt : 0);
  // Only letters change with Shift or Caps Lock. Other characters are taken as written, so shift+1
  // stays '1' with the shift bit set, and '!' has to be written as itself.
  if (IsLetter(c)) {
    // Shift, or Caps Lock, gives the capital.
    if (shift || (locks & shift_state::kCapsLock))
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Alt is tested before Ctrl, so with both held the letter gives the Alt code and Ctrl shows
    // only in the shift bits.
    if (alt) {
      // Alt with a letter types no character: the BIOS gives 0 and the scan code.
      KeyPress k = ExtendedKey(ScanCodeForChar(c), locks | mods);
      return k;
    }
    if (ctrl) {
      KeyPress k;
      // The control code is the capital's ASCII value less 64: ctrl+c gives 67 - 64 = 3. Without
      // toupper a small 'c' would give 99 - 64 = 35, which is '#'.
      k.code = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c)) - 64));
      k.scan = ScanCodeForChar(c);
      k.shift = locks | mods;
      return k;
    }
  }
  KeyPress k = CharKey(c, locks);
  k.shift |= mods;
  // Alt with a character that is not a letter gives a two-byte code, NUL and then the scan code
  // CharKey found. Ctrl leaves the code of such a character alone and adds only its shift bit.
  if (alt) k.code = std::string(1, '\0') + static_cast<char>(k.scan);
  return k;
}

}  // namespace

// Strips the modifiers first, then tries a single character, a function key and the named keys in
// that order. out is written only on success and message only on failure.
bool ParseKey(const std::string& token, bool caps, bool num, KeyPress& out, std::string& message) {
  bool ctrl = false, shift = false, alt = false;
  std::string rest = token;
  // Modifiers may come in any order, and repeating one changes nothing.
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
  const uint8_t mods =
      (ctrl ? shift_state::kCtrl : 0) | (shift ? shift_state::kLeftShift : 0) | (alt ? shift_state::kAlt : 0);
  // A single character keeps its case and is never looked up as a name, so "f" is the letter. A
  // blank cannot be given this way; the name "space" stands for it.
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
  if (name.size() >= 2 && name[0] == 'f' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    char* end = nullptr;
    const long n = std::strtol(name.c_str() + 1, &end, 10);
    // The scan codes of F1 to F10 follow one another, so "f10" becomes kF1 + 9. The length limit
    // refuses padded forms such as "f001", and "f11" falls through to the unknown key message.
    if (*end == '\0' && n >= 1 && n <= 10 && name.size() <= 3) {
      out = ExtendedKey(static_cast<uint8_t>(scan::kF1 + n - 1), locks | mods);
      return true;
    }
  }
  for (const NamedKey& k : kNamedKeys) {
    if (name != k.name) continue;
    if (k.code != 0) {
      out = CharKey(k.code, locks);
      out.shift |= mods;
    } else {
      out = ExtendedKey(k.scan, locks | mods | (k.grey_pad ? shift_state::kExtended : 0));
    }
    return true;
  }
  message = "unknown key '" + token + "'";
  return false;
}

// seconds is set only on success: "12:34:56" gives 43200 + 2040 + 56 = 45296.
bool ParseClock(const std::string& text, double& seconds) {
  int h = 0, m = 0, s = 0;
  char c1 = 0, c2 = 0, extra = 0;
  std::istringstream in(text);
  if (text.size() != 8 || !(in >> h >> c1 >> m >> c2 >> s) || c1 != ':' || c2 != ':' || (in >> extra))
    return false;
  // The stream also accepts signs and leading blanks, so "+1:02:03" gets this far with eight
  // characters. Asking for a digit in each place refuses it.
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  if (h > 23 || m > 59 || s > 59) return false;
  seconds = h * 3600.0 + m * 60.0 + s;
  return true;
}

// Goes through the text once, with now_us as the clock. Only "wait" moves it, so events come out
// in time order and those between two waits share one time. A bad line adds its error and no
// events, and parsing goes on to find later errors; the script returned may then be incomplete, so
// errors must be checked before it is used.
Script ParseScript(const std::string& text, std::vector<ScriptError>& errors) {
  Script script;
  std::istringstream in(text);
  std::string raw;
  int line_number = 0;
  bool caps = false, num = false;
  int64_t now_us = 0;
  std::set<std::string> snaps;
  auto fail = [&](const std::string& message) { errors.push_back({line_number, message}); };
  while (std::getline(in, raw)) {
    ++line_number;
    // std::getline leaves the '\r' of a CRLF line in place. It must go before "type" takes its
    // text from raw, or it would be refused as unprintable.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find_first_of(" \t");
    const std::string command = line.substr(0, space);
    if (command == "type") {
      // The rest of the line after one blank, taken literally ('#' included).
      const size_t start = raw.find("type") + 5;
      // The 5 is the four letters of "type" and one blank, counted in raw so that further blanks
      // at either end are typed too. A bare "type" puts start one past the size, where substr
      // would throw, hence the test.
      const std::string typed = start <= raw.size() ? raw.substr(start) : "";
      if (typed.empty()) {
        fail("type needs text");
        continue;
      }
      // Presses are gathered apart and added only when the whole line is good, so a bad character
      // late in the text leaves nothing of the line behind.
      std::vector<ScriptEvent> presses;
      bool ok = true;
      for (char c : typed) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u > 126) {
          fail("type takes printable ASCII characters only");
          ok = false;
          break;
        }
        ScriptEvent e;
        e.at_us = now_us;
        // With Caps Lock on, "type ab" gives the capitals AB.
        e.press = CharPress(c, false, false, false,
                            (caps ? shift_state::kCapsLock : 0) | (num ? shift_state::kNumLock : 0));
        presses.push_back(e);
      }
      if (ok) script.events.insert(script.events.end(), presses.begin(), presses.end());
      continue;
    }
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;  // a line of other blanks (form feed, vertical tab) says nothing
    const std::vector<std::string> args(words.begin() + 1, words.end());
    if (command == "key") {
      if (args.empty()) {
        fail("key needs at least one key");
        continue;
      }
      std::vector<ScriptEvent> presses;
      bool ok = true;
      for (const std::string& a : args) {
        ScriptEvent e;
        e.at_us = now_us;
        std::string message;
        if (!ParseKey(a, caps, num, e.press, message)) {
          fail(message);
          ok = false;
          // Stopping at the first bad key keeps it to one error a line.
          break;
        }
        presses.push_back(e);
      }
      if (ok) script.events.insert(script.events.end(), presses.begin(), presses.end());
    } else if (command == "lock") {
      // A lock line makes no event of its own. It changes the state that the presses of later
      // lines are built with.
      if (args.size() != 2 || (args[0] != "caps" && args[0] != "num") ||
          (args[1] != "on" && args[1] != "off")) {
        fail("lock takes caps|num and on|off");
        continue;
      }
      (args[0] == "caps" ? caps : num) = args[1] == "on";
    } else if (command == "wait") {
      char* end = nullptr;
      // With a wrong count of arguments strtod is not called and end stays null. The size test
      // therefore has to come first in the condition below, before *end is read.
      const double s = args.size() == 1 ? std::strtod(args[0].c_str(), &end) : -1;
      // strtod would also take "inf", "nan", signs and a bare point. The first character must be a
      // digit, so half a second is "0.5" and not ".5".
      if (args.size() != 1 || *end != '\0' || !std::isfinite(s) || s < 0 || s > 86400 ||
          !std::isdigit(static_cast<unsigned char>(args[0][0]))) {
        fail("wait takes a number of seconds from 0 to 86400");
        continue;
      }
      // Each wait is rounded to the nearest microsecond, because a decimal fraction is seldom
      // exact in a double and plain truncation could lose one. "wait 1.250001" adds 1250001.
      now_us += static_cast<int64_t>(std::llround(s * 1e6));
    } else if (command == "snap") {
      if (args.size() != 1) {
        fail("snap takes one name");
        continue;
      }
      bool ok = true;
      for (char c : args[0])
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') ok = false;
      if (!ok) {
        fail("a snap name holds letters, digits, '_' and '-' only");
        continue;
      }
      // insert reports false in second when the name is already there. Names are compared with
      // their case, so "a" and "A" are two snaps.
      if (!snaps.insert(args[0]).second) {
        fail("snap name '" + args[0] + "' used twice");
        continue;
      }
      ScriptEvent e;
      e.kind = ScriptEvent::Kind::Snap;
      e.at_us = now_us;
      e.name = args[0];
      script.events.push_back(e);
    } else {
      fail("unknown command '" + command + "' (key, type, lock, wait, snap)");
    }
  }
  script.end_us = now_us;
  return script;
}

// Each byte becomes one character of one to three UTF-8 bytes. Control bytes become glyphs too, so
// a newline in the input does not come out as a line break.
std::string Cp437ToUtf8(const std::string& bytes) {
  // The code page's glyphs, control bytes included (3 is the heart).
  static constexpr uint16_t kCp437[256] = {
      0x0020, 0x263a, 0x263b, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25d8, 0x25cb, 0x25d9, 0x2642, 0x2640,
      0x266a, 0x266b, 0x263c, 0x25ba, 0x25c4, 0x2195, 0x203c, 0x00b6, 0x00a7, 0x25ac, 0x21a8, 0x2191, 0x2193,
      0x2192, 0x2190, 0x221f, 0x2194, 0x25b2, 0x25bc, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026,
      0x0027, 0x0028, 0x0029, 0x002a, 0x002b, 0x002c, 0x002d, 0x002e, 0x002f, 0x0030, 0x0031, 0x0032, 0x0033,
      0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003a, 0x003b, 0x003c, 0x003d, 0x003e, 0x003f, 0x0040,
      0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004a, 0x004b, 0x004c, 0x004d,
      0x004e, 0x004f, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005a,
      0x005b, 0x005c, 0x005d, 0x005e, 0x005f, 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
      0x0068, 0x0069, 0x006a, 0x006b, 0x006c, 0x006d, 0x006e, 0x006f, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074,
      0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007a, 0x007b, 0x007c, 0x007d, 0x007e, 0x2302, 0x00c7, 0x00fc,
      0x00e9, 0x00e2, 0x00e4, 0x00e0, 0x00e5, 0x00e7, 0x00ea, 0x00eb, 0x00e8, 0x00ef, 0x00ee, 0x00ec, 0x00c4,
      0x00c5, 0x00c9, 0x00e6, 0x00c6, 0x00f4, 0x00f6, 0x00f2, 0x00fb, 0x00f9, 0x00ff, 0x00d6, 0x00dc, 0x00a2,
      0x00a3, 0x00a5, 0x20a7, 0x0192, 0x00e1, 0x00ed, 0x00f3, 0x00fa, 0x00f1, 0x00d1, 0x00aa, 0x00ba, 0x00bf,
      0x2310, 0x00ac, 0x00bd, 0x00bc, 0x00a1, 0x00ab, 0x00bb, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
      0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255d, 0x255c, 0x255b, 0x2510, 0x2514, 0x2534, 0x252c,
      0x251c, 0x2500, 0x253c, 0x255e, 0x255f, 0x255a, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256c, 0x2567,
      0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256b, 0x256a, 0x2518, 0x250c, 0x2588, 0x2584,
      0x258c, 0x2590, 0x2580, 0x03b1, 0x00df, 0x0393, 0x03c0, 0x03a3, 0x03c3, 0x00b5, 0x03c4, 0x03a6, 0x0398,
      0x03a9, 0x03b4, 0x221e, 0x03c6, 0x03b5, 0x2229, 0x2261, 0x00b1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00f7,
      0x2248, 0x00b0, 0x2219, 0x00b7, 0x221a, 0x207f, 0x00b2, 0x25a0, 0x00a0,
  };
  std::string out;
  for (char ch : bytes) {
    // Without the cast, a byte above 127 could be a negative char and index before the table.
    const uint16_t u = kCp437[static_cast<unsigned char>(ch)];
    // The size of the code point picks the length: 0xe9 becomes c3 a9, and 0x2665 becomes e2 99
    // a5. Three bytes are enough for any 16-bit entry.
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
