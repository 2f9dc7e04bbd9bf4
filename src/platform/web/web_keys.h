// Browser keyboard events as the PC's key presses: the scan code from the key's place
// (KeyboardEvent.code), the character from the layout (KeyboardEvent.key), the ShiftState
// byte from the modifiers and locks. Plain C++, so that it is tested on the build machine.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "display/keyboard.h"
#include "platform/pc_keys.h"

namespace zubs::web {

// One keydown as the page sees it: the keys and locks held (Shift, Ctrl, Alt, Num Lock, Caps
// Lock), and the page's own.
struct WebKey : pc::HeldKeys {
  std::string code;        // the key's place: "KeyA", "Digit1", "Enter", "NumpadEnter", "ArrowUp"...
  std::string key;         // what the layout makes of it: "a", "A", "é", "Enter", "Dead"...
  bool alt_graph = false;  // AltGr held: the layout's third level, not a command key
  bool meta = false;       // the system key: its presses belong to the system and the browser
  bool repeat = false;     // held down: the browser's auto-repeat
};

// The PC scan code of the key at that place; 0 for keys the PC keyboard did not have.
uint8_t PcScanCode(std::string_view code);
// Keys of the separate cursor pad, and the keypad's Enter and slash, which the PC's enhanced
// keyboard sent with an extra prefix (ShiftState bit 128).
bool IsExtendedKey(std::string_view code);
// The ShiftState byte: 1 right Shift, 2 left Shift, 4 Ctrl, 8 Alt, 32 Num Lock, 64 Caps Lock,
// 128 extended pad.
uint8_t ShiftStateFor(const WebKey& key, bool extended);

// The press the PC would have reported, or nothing for keys the game never sees: a modifier
// or lock key on its own, or anything typed with the system key held.
std::optional<KeyPress> TranslateKey(const WebKey& key);

// Whether the page keeps the browser from acting on the key. It does for every key the game
// can use (letters, Space, Enter, Backspace, Escape, Tab, the cursor keys, Ctrl+S in every
// combination...), and leaves the browser its own keys: reload, zoom, closing and switching
// tabs, full screen, the developer tools, help (F1), bookmarks and history (Ctrl+D, Ctrl+H),
// printing, finding, the address bar (Alt+D, F6) and back and forward (Alt+Left, Alt+Right).
// The page gives those to the browser alone.
bool KeepFromBrowser(const WebKey& key);

}  // namespace zubs::web
