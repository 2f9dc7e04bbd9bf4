// The replay script: key presses, typed text, lock states, waits and snapshots on a
// virtual timeline, parsed whole before anything runs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "display/keyboard.h"

namespace zubs::replay {

struct ScriptEvent {
  enum class Kind { Press, Snap };
  Kind kind = Kind::Press;
  int64_t at_us = 0;  // virtual time since the run began
  KeyPress press;     // Press
  std::string name;   // Snap
};

struct Script {
  std::vector<ScriptEvent> events;
  int64_t end_us = 0;  // the time after the last line, trailing waits included
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// Parses a whole script; every bad line gives one error (and the script is not run).
Script ParseScript(const std::string& text, std::vector<ScriptError>& errors);

// One key of a "key" line ("a", "Enter", "ctrl+shift+s", "F10"); false with a message
// when the name is not known. caps and num are the lock states in force.
bool ParseKey(const std::string& token, bool caps, bool num, KeyPress& out, std::string& message);

// "HH:MM:SS" as seconds since midnight.
bool ParseClock(const std::string& text, double& seconds);

// Code page 437 bytes as UTF-8.
std::string Cp437ToUtf8(const std::string& bytes);

}  // namespace zubs::replay
