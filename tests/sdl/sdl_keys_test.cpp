// The pairing of KEYDOWN and TEXTINPUT into PC key presses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_keys.h"

namespace zubs::sdl {
namespace {

using std::string;

// Plays scripted key-down events, text events and pauses into a KeyTranslator and compares the
// presses its callback hands out with a table. The clock is a plain number of microseconds passed
// to every call, so a pause costs no real time. A key that types a character waits for its text
// event. The press is completed by that text, by the next key, or by Expire once the wait is over.
// Each table row gets a translator of its own, and a second test checks the deadline of a waiting
// press.
struct Ev {
  enum Kind { Down, Text, Wait } kind;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  SDL_Keycode sym = 0;
  uint16_t mod = 0;
  const char* text = "";
  int64_t wait_us = 0;
};
Ev Down(SDL_Scancode sc, SDL_Keycode sym, uint16_t mod = 0) {
  return Ev{Ev::Down, sc, sym, mod};
}
// Keeps only the pointer, so the text must outlive the event; the string literals in the table do.
Ev Text(const char* t, uint16_t mod = 0) {
  return Ev{Ev::Text, SDL_SCANCODE_UNKNOWN, 0, mod, t};
}
Ev Wait(int64_t us) {
  return Ev{Ev::Wait, SDL_SCANCODE_UNKNOWN, 0, 0, "", us};
}

// An expected press. In shift the table uses 1 for right Shift, 2 for left Shift, 4 for Ctrl, 8
// for Alt, 32 for Num Lock, 64 for Caps Lock and 128 for an extended key. Ctrl+Shift+S with both
// locks is therefore 4 + 2 + 32 + 64 = 102.
struct Press {
  // One character, or a NUL and a second byte for keys such as F1, or empty for keypad 5.
  string code;
  int scan;
  int shift;
};

// Writes the code's bytes as decimal numbers, so NUL and control characters stay visible in a
// failure message. Cursor Up gives "[0 72 scan 72 shift 128]".
string Show(const std::vector<KeyPress>& presses) {
  string out;
  for (const KeyPress& p : presses) {
    out += "[";
    // Unsigned, so that byte 0x82 prints as 130 and not as a negative number.
    for (unsigned char c : p.code) out += std::to_string(c) + " ";
    out += "scan " + std::to_string(p.scan) + " shift " + std::to_string(p.shift) + "]";
  }
  return out;
}

struct Case {
  const char* name;
  std::vector<Ev> events;
  std::vector<Press> expected;
};

// Built from a count and a character, because a string made from the literal "\0" would end at the
// NUL and be empty.
const string kNul(1, '\0');

TEST(KeyTranslatorTest, EachPressGivesOneKeyPress) {
  const std::vector<Case> cases = {
      {"letter with its text", {Down(SDL_SCANCODE_A, 'a'), Text("a")}, {{"a", 30, 0}}},
      {"left shift", {Down(SDL_SCANCODE_A, 'a', KMOD_LSHIFT), Text("A")}, {{"A", 30, 2}}},
      {"caps lock", {Down(SDL_SCANCODE_A, 'a', KMOD_CAPS), Text("A")}, {{"A", 30, 64}}},
      // The layout decides the character, the key's place the scan code.
      {"layout's letter", {Down(SDL_SCANCODE_Q, 'a'), Text("a")}, {{"a", 16, 0}}},
      {"shifted symbol", {Down(SDL_SCANCODE_1, '1', KMOD_RSHIFT), Text("!")}, {{"!", 2, 1}}},
      {"space swallows its text", {Down(SDL_SCANCODE_SPACE, ' '), Text(" ")}, {{" ", 57, 0}}},
      {"enter", {Down(SDL_SCANCODE_RETURN, SDLK_RETURN)}, {{"\r", 28, 0}}},
      {"keypad enter is extended", {Down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)}, {{"\r", 28, 128}}},
      {"escape, backspace, tab",
       {Down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), Down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE),
        Down(SDL_SCANCODE_TAB, SDLK_TAB)},
       {{"\x1b", 1, 0}, {"\b", 14, 0}, {"\t", 15, 0}}},
      {"ctrl+s with num lock", {Down(SDL_SCANCODE_S, 's', KMOD_LCTRL | KMOD_NUM)}, {{"\x13", 31, 36}}},
      {"ctrl+shift+s with both locks",
       {Down(SDL_SCANCODE_S, 's', KMOD_LCTRL | KMOD_LSHIFT | KMOD_NUM | KMOD_CAPS)},
       {{"\x13", 31, 102}}},
      {"ctrl+alt+s", {Down(SDL_SCANCODE_S, 's', KMOD_LCTRL | KMOD_LALT)}, {{kNul + "\x1f", 31, 12}}},
      {"alt+x drops the text that follows",
       {Down(SDL_SCANCODE_X, 'x', KMOD_LALT), Text("x")},
       {{kNul + "\x2d", 45, 8}}},
      {"alt+1", {Down(SDL_SCANCODE_1, '1', KMOD_LALT), Text("1")}, {{kNul + "\x78", 2, 8}}},
      {"f1 and shift+f1",
       {Down(SDL_SCANCODE_F1, SDLK_F1), Down(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT)},
       {{kNul + "\x3b", 59, 0}, {kNul + "\x54", 59, 2}}},
      {"cursor pad up", {Down(SDL_SCANCODE_UP, SDLK_UP)}, {{kNul + "\x48", 72, 128}}},
      {"keypad 8, num lock off", {Down(SDL_SCANCODE_KP_8, SDLK_KP_8)}, {{kNul + "\x48", 72, 0}}},
      {"keypad 8, num lock on", {Down(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), Text("8")}, {{"8", 72, 32}}},
      {"keypad 8, num lock on, shift",
       {Down(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT)},
       {{kNul + "\x48", 72, 34}}},
      {"keypad 5 types nothing but is a press", {Down(SDL_SCANCODE_KP_5, SDLK_KP_5)}, {{"", 76, 0}}},
      {"ctrl+end", {Down(SDL_SCANCODE_END, SDLK_END, KMOD_RCTRL)}, {{kNul + "\x75", 79, 132}}},
      {"modifier keys alone",
       {Down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), Down(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK)},
       {}},
      {"auto-repeat",
       {Down(SDL_SCANCODE_B, 'b'), Text("b"), Down(SDL_SCANCODE_B, 'b'), Text("b")},
       {{"b", 48, 0}, {"b", 48, 0}}},
      {"French e acute on the 2 key", {Down(SDL_SCANCODE_2, 0xE9), Text("\xC3\xA9")}, {{"\x82", 3, 0}}},
      // No text came: the next key, or the end of the wait, gives the US guess.
      {"text never came, next key",
       {Down(SDL_SCANCODE_A, 'a', KMOD_LSHIFT), Down(SDL_SCANCODE_RETURN, SDLK_RETURN)},
       {{"A", 30, 2}, {"\r", 28, 0}}},
      {"text never came, wait ran out",
       {Down(SDL_SCANCODE_SLASH, '/', KMOD_LSHIFT), Wait(40000)},
       {{"?", 53, 2}}},
      {"text with no key of its own", {Text("x"), Text("\xC3\xA9")}, {{"x", 45, 0}, {"\x82", 0, 0}}},
      // A layout's letters outside ASCII: their code page 437 bytes, or "?" where it has none.
      {"a German umlaut", {Down(SDL_SCANCODE_APOSTROPHE, 0xe4), Text("\xC3\xA4")}, {{"\x84", 40, 0}}},
      {"sharp s", {Down(SDL_SCANCODE_MINUS, 0xdf), Text("\xC3\x9F")}, {{"\xe1", 12, 0}}},
      {"a Russian letter", {Down(SDL_SCANCODE_A, 0x444), Text("\xD1\x84")}, {{"?", 30, 0}}},
      {"a control character as text", {Text("\x1b")}, {}},
      // Bytes of the text that are no character read as one the code page lacks.
      {"text that is no UTF-8",
       {Text("\xC3"
             "x\xED\xA0\x80")},
       {{"?", 0, 0}, {"x", 45, 0}, {"?", 0, 0}}},
      {"an input method's late text",
       {Down(SDL_SCANCODE_F2, SDLK_F2), Wait(40000), Text("k")},
       {{kNul + "\x3c", 60, 0}, {"k", 37, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<KeyPress> got;
    // A new translator for each row, so a press left waiting cannot leak into the next one.
    KeyTranslator t([&](const KeyPress& p) { got.push_back(p); });
    int64_t now = 1000000;
    for (const Ev& e : c.events) {
      if (e.kind == Ev::Down) {
        SDL_Keysym k{};
        k.scancode = e.scancode;
        k.sym = e.sym;
        k.mod = e.mod;
        t.KeyDown(k, now);
      } else if (e.kind == Ev::Text) {
        t.TextInput(e.text, e.mod, now);
      } else {
        // Moves the clock only; the Expire below then sees the later time. After Wait(40000) the
        // key before it is 40100 microseconds old.
        now += e.wait_us;
      }
      // Called with the event's own time, so a key just pressed keeps its whole wait. Nothing is
      // flushed after the last event: a row whose key awaits text must end that wait with Text,
      // another key or Wait.
      t.Expire(now);
      now += 100;
    }
    std::vector<KeyPress> want;
    for (const Press& p : c.expected)
      want.push_back(KeyPress{p.code, static_cast<uint8_t>(p.scan), static_cast<uint8_t>(p.shift)});
    EXPECT_EQ(Show(got), Show(want)) << c.name;
  }
}

TEST(KeyTranslatorTest, WaitingPressHasADeadline) {
  std::vector<KeyPress> got;
  KeyTranslator t([&](const KeyPress& p) { got.push_back(p); });
  SDL_Keysym k{};
  k.scancode = SDL_SCANCODE_A;
  k.sym = 'a';
  t.KeyDown(k, 5000);
  // Fatal on failure, because the next line reads the optional's value.
  ASSERT_TRUE(t.pending_deadline().has_value());
  EXPECT_EQ(*t.pending_deadline(), 5000 + KeyTranslator::kTextWaitUs);
  // One microsecond before the deadline the press must still be held back.
  t.Expire(5000 + KeyTranslator::kTextWaitUs - 1);
  EXPECT_TRUE(got.empty());
  // The text completes the press, which also clears the deadline, and the callback gets exactly
  // one press.
  t.TextInput("a", 0, 6000);
  EXPECT_FALSE(t.pending_deadline().has_value());
  ASSERT_EQ(got.size(), 1u);
}

}  // namespace
}  // namespace zubs::sdl
