// The page's key events as PC key presses: the same codes, scan codes and ShiftState bytes the
// desktop gives for the same keys (its real-key test's table), under the lock states the Ctrl+S
// traps tell apart; layouts, dead keys and AltGr; and which keys the browser is kept from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/web_keys.h"

namespace zubs::web {
namespace {

enum Mods : unsigned {
  kNone = 0,
  kLShift = 1,
  kRShift = 2,
  kCtrl = 4,
  kAlt = 8,
  kAltGr = 16,
  kMeta = 32,
  kCaps = 64,
  kNum = 128,
};

WebKey Key(const char* code, const char* key, unsigned mods = kNone) {
  WebKey k;
  k.code = code;
  k.key = key;
  k.left_shift = mods & kLShift;
  k.right_shift = mods & kRShift;
  k.ctrl = mods & kCtrl;
  k.alt = mods & kAlt;
  k.alt_graph = mods & kAltGr;
  k.meta = mods & kMeta;
  k.caps_lock = mods & kCaps;
  k.num_lock = mods & kNum;
  return k;
}

// A press as the desktop's key test writes it: the code's bytes in hex, the scan code and
// the ShiftState ("61 scan=30 shift=0", "00 48 scan=72 shift=128").
std::string Line(const KeyPress& p) {
  std::string s;
  char b[8];
  for (unsigned char c : p.code) {
    std::snprintf(b, sizeof b, "%02x ", c);
    s += b;
  }
  return s + "scan=" + std::to_string(p.scan) + " shift=" + std::to_string(p.shift);
}

struct Case {
  WebKey key;
  const char* want;  // nullptr: no press at all
};

TEST(WebKeys, PressesMatchTheDesktops) {
  const std::vector<Case> cases = {
      {Key("KeyA", "a"), "61 scan=30 shift=0"},
      {Key("KeyA", "A", kLShift), "41 scan=30 shift=2"},
      {Key("Digit1", "!", kLShift), "21 scan=2 shift=2"},
      {Key("Enter", "Enter"), "0d scan=28 shift=0"},
      {Key("NumpadEnter", "Enter"), "0d scan=28 shift=128"},
      {Key("Space", " "), "20 scan=57 shift=0"},
      {Key("Escape", "Escape"), "1b scan=1 shift=0"},
      {Key("Backspace", "Backspace"), "08 scan=14 shift=0"},
      {Key("Tab", "Tab"), "09 scan=15 shift=0"},
      {Key("F1", "F1"), "00 3b scan=59 shift=0"},
      {Key("F10", "F10"), "00 44 scan=68 shift=0"},
      {Key("ArrowUp", "ArrowUp"), "00 48 scan=72 shift=128"},
      {Key("End", "End"), "00 4f scan=79 shift=128"},
      {Key("Numpad1", "End"), "00 4f scan=79 shift=0"},
      {Key("KeyA", "a", kCtrl), "01 scan=30 shift=4"},
      {Key("KeyX", "x", kAlt), "00 2d scan=45 shift=8"},
      {Key("KeyS", "s", kCtrl), "13 scan=31 shift=4"},
      {Key("KeyS", "S", kCtrl | kLShift), "13 scan=31 shift=6"},
      // The six lock states of Ctrl+S that the sound traps tell apart, and letters beside them.
      {Key("KeyS", "s", kCtrl | kNum), "13 scan=31 shift=36"},
      {Key("Numpad1", "1", kNum), "31 scan=79 shift=32"},
      {Key("KeyS", "s", kCtrl | kCaps | kNum), "13 scan=31 shift=100"},
      {Key("KeyS", "S", kCtrl | kLShift | kCaps | kNum), "13 scan=31 shift=102"},
      {Key("KeyA", "A", kCaps | kNum), "41 scan=30 shift=96"},
      {Key("KeyZ", "Z", kCaps | kNum), "5a scan=44 shift=96"},
      {Key("KeyS", "s", kCtrl | kCaps), "13 scan=31 shift=68"},
      {Key("KeyA", "A", kCaps), "41 scan=30 shift=64"},
      {Key("KeyA", "a", kCaps | kLShift), "61 scan=30 shift=66"},
      {Key("KeyS", "s", kCtrl | kAlt), "00 1f scan=31 shift=12"},
      // The right Shift has its own bit.
      {Key("KeyB", "B", kRShift), "42 scan=48 shift=1"},
      // More of the PC's two-byte codes.
      {Key("Digit1", "1", kAlt), "00 78 scan=2 shift=8"},
      {Key("Home", "Home", kCtrl), "00 77 scan=71 shift=132"},
      {Key("Numpad7", "Home", kCtrl | kNum), "00 77 scan=71 shift=36"},
      {Key("Numpad5", "Clear"), "scan=76 shift=0"},
      {Key("Enter", "Enter", kCtrl), "0a scan=28 shift=4"},
      {Key("Tab", "Tab", kLShift), "00 0f scan=15 shift=2"},
      {Key("BracketLeft", "[", kCtrl), "1b scan=26 shift=4"},
      {Key("Digit2", "2", kCtrl), "00 03 scan=3 shift=4"},
      {Key("F11", "F11", kLShift), "00 87 scan=87 shift=2"},
      // The layout decides the character, the key's place the scan code (AZERTY's A is on Q).
      {Key("KeyQ", "a"), "61 scan=16 shift=0"},
      {Key("KeyQ", "a", kCtrl), "01 scan=16 shift=4"},
      // A dead key gives the scan code alone; a character outside ASCII its code page 437 byte
      // (é on the French layout, ä on the German), or "?" where the code page has none (ф).
      {Key("BracketLeft", "Dead"), "scan=26 shift=0"},
      {Key("Semicolon", "\xC3\xA9"), "82 scan=39 shift=0"},
      {Key("Quote", "\xC3\xA4", kLShift), "84 scan=40 shift=2"},
      {Key("Minus", "\xC3\x9F"), "e1 scan=12 shift=0"},
      {Key("KeyA", "\xD1\x84"), "3f scan=30 shift=0"},
      {Key("", "\xC3\xBC"), "81 scan=0 shift=0"},
      // AltGr's characters are characters, however the system reports AltGr.
      {Key("KeyQ", "@", kCtrl | kAlt | kAltGr), "40 scan=16 shift=0"},
      {Key("Digit2", "@", kAltGr), "40 scan=3 shift=0"},
      // A character from a key the PC did not have takes its US key's scan code.
      {Key("", "y"), "79 scan=21 shift=0"},
      {Key("", "Enter"), "0d scan=0 shift=0"},
      // Nothing at all for modifiers and locks alone, the system key, or a key of no kind.
      {Key("ShiftLeft", "Shift", kLShift), nullptr},
      {Key("ControlRight", "Control", kCtrl), nullptr},
      {Key("CapsLock", "CapsLock", kCaps), nullptr},
      {Key("AltRight", "AltGraph", kAltGr), nullptr},
      {Key("KeyA", "a", kMeta), nullptr},
      {Key("", "Unidentified"), nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<KeyPress> press = TranslateKey(c.key);
    const std::string what = c.key.code + " '" + c.key.key + "'";
    if (c.want == nullptr) {
      EXPECT_FALSE(press.has_value()) << what << " gave " << Line(*press);
    } else {
      ASSERT_TRUE(press.has_value()) << what << " gave nothing";
      EXPECT_EQ(Line(*press), c.want) << what;
    }
  }
}

TEST(WebKeys, TheBrowserKeepsOnlyItsOwnKeys) {
  struct Want {
    WebKey key;
    bool kept_from_browser;
  };
  const std::vector<Want> cases = {
      // The game's keys: "save page", scrolling, going back, moving the focus are not wanted.
      {Key("KeyS", "s", kCtrl), true},
      {Key("KeyS", "S", kCtrl | kLShift), true},
      {Key("KeyS", "s", kCtrl | kAlt), true},
      {Key("Space", " "), true},
      {Key("Backspace", "Backspace"), true},
      {Key("Tab", "Tab"), true},
      {Key("ArrowDown", "ArrowDown"), true},
      {Key("ArrowLeft", "ArrowLeft"), true},
      {Key("ArrowLeft", "ArrowLeft", kCtrl | kAlt), true},
      {Key("Enter", "Enter"), true},
      {Key("Escape", "Escape"), true},
      {Key("F2", "F2"), true},
      {Key("Slash", "/"), true},
      {Key("KeyD", "d"), true},
      {Key("KeyD", "d", kCtrl | kAlt), true},
      // The browser's own: reload, zoom, tabs, full screen, developer tools, the system key.
      {Key("F5", "F5"), false},
      {Key("KeyR", "r", kCtrl), false},
      {Key("KeyW", "w", kCtrl), false},
      {Key("Equal", "=", kCtrl), false},
      {Key("F11", "F11"), false},
      {Key("KeyI", "I", kCtrl | kLShift), false},
      {Key("F4", "F4", kAlt), false},
      {Key("KeyA", "a", kMeta), false},
      {Key("CapsLock", "CapsLock", kCaps), false},
      // Help, bookmarks, printing, finding, history, the address bar, back and forward.
      {Key("F1", "F1"), false},
      {Key("F6", "F6"), false},
      {Key("KeyD", "d", kCtrl), false},
      {Key("KeyP", "p", kCtrl), false},
      {Key("KeyF", "f", kCtrl), false},
      {Key("KeyH", "h", kCtrl), false},
      {Key("KeyD", "d", kAlt), false},
      {Key("ArrowLeft", "ArrowLeft", kAlt), false},
      {Key("ArrowRight", "ArrowRight", kAlt), false},
  };
  for (const Want& c : cases)
    EXPECT_EQ(KeepFromBrowser(c.key), c.kept_from_browser) << c.key.code << " '" << c.key.key << "'";
}

TEST(WebKeys, ScanCodesFollowThePlace) {
  EXPECT_EQ(PcScanCode("KeyQ"), 16);
  EXPECT_EQ(PcScanCode("IntlBackslash"), 86);
  EXPECT_EQ(PcScanCode("NumpadDivide"), 53);
  EXPECT_EQ(PcScanCode("MetaLeft"), 0);
  EXPECT_EQ(PcScanCode(""), 0);
  EXPECT_TRUE(IsExtendedKey("NumpadDivide"));
  EXPECT_TRUE(IsExtendedKey("Delete"));
  EXPECT_FALSE(IsExtendedKey("NumpadDecimal"));
}

}  // namespace
}  // namespace zubs::web
