// The comforts: modern touches a family may switch on, each off by default. With every
// one off the game is exactly the faithful one. The game reads one value per comfort
// from here; the table in comforts.cpp names and describes them for the options, the
// settings file and the parents' page.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "display/speaker.h"

namespace zubs {

struct Comforts {
  bool bright_letters = false;   // glyphs in light blue, red texts in light red (sixteen colours)
  bool quick_start = false;      // straight to the sound question
  bool calm_keys = false;        // keys typed during feedback dropped at the next question
  bool arrow_keys = false;       // arrows and Tab move the box cursor; a letter picks its choice
  bool sound_sign = false;       // the backend shows a speaker sign when Ctrl+S switches
  bool show_wrong = false;       // a wrong pick in a matching game shows the try-again message
  bool voice = false;            // letters, words, questions and answers are said aloud
  int volume = kFaithfulVolume;  // 0..100, the square wave's amplitude
  bool practice = false;         // letters missed lately are asked more often
  // Not a comfort but a setting of the same table: every answer kept on the device for the
  // parents' page. It changes nothing the child sees, so it is on by default.
  bool keep_progress = true;

  bool operator==(const Comforts&) const = default;
};

// One row of the table of comforts.
struct ComfortInfo {
  const char* name;         // option --NAME, "NAME = value" in the file, ?NAME=value on the page
  const char* description;  // one line, for --help and the parents' page
  const char* changes;      // the faithful behaviour it changes
  bool Comforts::*flag;     // an on/off comfort, or
  int Comforts::*level;     // a number from low to high
  int low, high;
  // False for a setting that changes nothing a replay shows (keep-progress): a recording's
  // options leave it out.
  bool replayed = true;
};

inline constexpr int kComfortCount = 10;
// The rows a child can notice come first in the table; the settings after them (keep-progress)
// change nothing in the game (a recording leaves them out, the page offers only the first).
inline constexpr int kComfortRowsSeen = 9;
const std::array<ComfortInfo, kComfortCount>& ComfortTable();
// The row of that name, or null.
const ComfortInfo* FindComfort(std::string_view name);

// A whole number as text. Not std::to_string, which brings the whole of printf into the
// web page.
std::string NumberText(int n);
// Bytes as they may be shown on a terminal: a backslash doubled, a control byte or one past
// ASCII as \xNN, as the script tools say them; more than longest bytes are cut short with
// "...".
std::string PrintableText(std::string_view bytes, size_t longest = 40);
// The value as written in the file: "on"/"off", or the number.
std::string ComfortValueText(const Comforts& c, const ComfortInfo& info);
// Sets one comfort from its text ("on", "off", "yes", "no", "true", "false", "1", "0"
// for a switch; a whole number in range for a level). False, with a one-line reason, when
// the value is bad; nothing changes then.
bool SetComfortValue(Comforts& c, const ComfortInfo& info, std::string_view value, std::string& error);
// Whether the comfort differs from its faithful default.
bool ComfortChanged(const Comforts& c, const ComfortInfo& info);

// Command-line options: "--NAME" switches a comfort on, "--NAME=VALUE" sets it, and
// "--volume N" takes the next argument. Gives 1 when argv[i] was a comfort (i moves past
// any argument it took), 0 when it is not one, -1 with a message for a bad value.
int ParseComfortOption(int argc, char** argv, int& i, Comforts& c, std::string& error);
// The options' lines for --help, two spaces in, descriptions from the table.
std::string ComfortOptionsHelp();

}  // namespace zubs
