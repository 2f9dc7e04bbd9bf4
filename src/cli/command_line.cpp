/*
 * Turns the program's arguments into a CommandLine, and writes the help, usage and man page texts
 * from the same data. Two tables drive both jobs: kOptions here, and the comforts' table, reached
 * through ComfortTable and ParseComfortOption. The parser looks in kOptions first and hands a word
 * it does not find there to the comforts. The text builders go through the tables in that same
 * order, once with plain spellings for the terminal and once with roff ones. No state is kept
 * between calls.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zubs::cli {
namespace {

// The order of the rows is the order in every printed text. The lambdas capture nothing, which
// lets them convert to the plain function pointer in Option. For --progress an empty value becomes
// "table", and any other text is stored as given, without a check here.
constexpr std::array kOptions = {
    Option{"--four-colour", "", "play on the four-colour display (black, cyan, magenta, white)",
           [](CommandLine& line, std::string_view) { line.four_colour = true; }},
    Option{"--fullscreen", "", "start on the whole screen (Alt+Enter switches at any time)",
           [](CommandLine& line, std::string_view) { line.fullscreen = true; }},
    Option{"--verbose", "", "say on stderr which video and sound drivers are in use",
           [](CommandLine& line, std::string_view) { line.verbose = true; }},
    Option{"--settings", "", "open the parents' settings page first, then play with what it saved",
           [](CommandLine& line, std::string_view) { line.settings = true; }},
    Option{"--record", "FILE",
           "write every key press, with its time, to FILE as a script zubs-replay plays back",
           [](CommandLine& line, std::string_view file) { line.record = std::string(file); }},
    Option{
        "--progress", "csv", "print the progress kept, a line per letter (csv: every answer as CSV) and stop",
        [](CommandLine& line, std::string_view format) { line.progress = format.empty() ? "table" : format; },
        true},
    Option{"--help", "", "print this list of options and stop",
           [](CommandLine& line, std::string_view) { line.help = true; }},
    Option{"--version", "", "print the version and stop",
           [](CommandLine& line, std::string_view) { line.version = true; }},
};

// Gives "--verbose" for a switch, "--record FILE" for a needed argument and "--progress[=csv]" for
// an optional one.
std::string Spelled(const Option& option) {
  std::string text(option.name);
  if (option.argument_optional) return text.append("[=").append(option.argument).append("]");
  if (!option.argument.empty()) text.append(" ").append(option.argument);
  return text;
}

// roff prints "-" as a hyphen and "\-" as the minus sign that is typed; names are typed (minus
// signs) and help texts are prose (hyphens).
std::string Roff(std::string_view text, bool typed) {
  std::string out;
  for (char c : text) {
    if (c == '-' && typed) {
      out += "\\-";
    } else if (c == '\\') {
      // A lone backslash would start a roff escape, so it is written as \e, which prints one.
      out += "\\e";
    } else {
      out += c;
    }
  }
  return out;
}

// Bold marks what is typed as it stands, italics a name the user replaces. The font escapes are
// added after Roff has run, because Roff would turn their backslashes into printed ones.
std::string RoffSpelled(const Option& option) {
  std::string text = "\\fB" + Roff(option.name, true) + "\\fR";
  if (option.argument_optional) return text + "[=\\fB" + Roff(option.argument, true) + "\\fR]";
  if (!option.argument.empty()) text += " \\fI" + Roff(option.argument, true) + "\\fR";
  return text;
}

// The comforts' options, spelled from their table: "--calm-keys[=off]", "--volume N".
struct ComfortOption {
  std::string spelled, roff, help;
};
std::vector<ComfortOption> ComfortOptions() {
  std::vector<ComfortOption> out;
  for (const ComfortInfo& info : ComfortTable()) {
    const std::string name = std::string("--") + info.name;
    ComfortOption o;
    o.spelled = name + (info.flag ? "[=off]" : " N");
    o.roff = "\\fB" + Roff(name, true) + "\\fR" + (info.flag ? "[=\\fBoff\\fR]" : " \\fIN\\fR");
    o.help = info.description;
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace

std::span<const Option> Options() {
  return kOptions;
}

// Options are applied as they are read, so after a false return line still holds those that came
// before the refused word. When --record is given twice, the last file wins.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view word = argv[i];
    std::string_view name = word;
    std::string_view value;
    bool has_value = false;
    // Only the first "=" splits, so "--record=a=b" gives the value "a=b". A word without the
    // leading dashes stays whole.
    if (const size_t equals = word.find('='); word.starts_with("--") && equals != std::string_view::npos) {
      name = word.substr(0, equals);
      value = word.substr(equals + 1);
      has_value = true;
    }
    const auto option = std::find_if(kOptions.begin(), kOptions.end(),
                                     [&](const Option& candidate) { return candidate.name == name; });
    if (option == kOptions.end()) {
      // A comfort's option, which reads its own value.
      int at = i;
      // Negative means refused, with the reason in error; zero means the word is no comfort's
      // option; positive means it was taken. Then at stands on the last word used, and the loop's
      // own step moves past it.
      const int comfort = ParseComfortOption(argc, const_cast<char**>(argv), at, line.comforts, error);
      if (comfort < 0) return false;
      if (comfort > 0) {
        i = at;
        continue;
      }
      error = "unknown option '" + PrintableText(word, 60) + "'";
      return false;
    }
    if (option->argument_optional) {
      // Only "=VALUE" gives the value: the next word is never taken.
    } else if (option->argument.empty()) {
      if (has_value) {
        error = "option '" + PrintableText(name, 60) + "' takes no argument";
        return false;
      }
    } else if (!has_value) {
      if (i + 1 >= argc) {
        error = "option '" + PrintableText(name, 60) + "' needs " + std::string(option->argument);
        return false;
      }
      // The next word is taken as it stands, even if it begins with dashes; moving i keeps it from
      // being read again as an option.
      value = argv[++i];
    }
    // "--record ''" would otherwise be taken, silently, for no recording at all.
    if (!option->argument.empty() && !option->argument_optional && value.empty()) {
      error = "option '" + PrintableText(name, 60) + "' needs " + std::string(option->argument) +
              ", not an empty name";
      return false;
    }
    option->apply(line, value);
  }
  return true;
}

std::string UsageError(std::string_view error) {
  return "zubs: " + std::string(error) + "\nzubs --help for more\n";
}

std::string UsageLine() {
  std::string text = "usage: zubs";
  for (const Option& option : kOptions) text += " [" + Spelled(option) + "]";
  return text + " [COMFORTS]";
}

std::string UsageText() {
  size_t width = 0;
  const std::vector<ComfortOption> comforts = ComfortOptions();
  // Both tables are measured before padding starts: the sizes are unsigned, so an entry longer
  // than width would make the subtraction below wrap round. With a width of 16, "--four-colour"
  // (13 characters) gets 3 + 2 = 5 spaces.
  for (const Option& option : kOptions) width = std::max(width, Spelled(option).size());
  for (const ComfortOption& c : comforts) width = std::max(width, c.spelled.size());
  std::string text = UsageLine() + "\n";
  for (const Option& option : kOptions) {
    const std::string spelled = Spelled(option);
    text += "  " + spelled + std::string(width - spelled.size() + 2, ' ') + std::string(option.help) + "\n";
  }
  for (const ComfortOption& c : comforts)
    text += "  " + c.spelled + std::string(width - c.spelled.size() + 2, ' ') + c.help + "\n";
  return text;
}

std::string ManSynopsis() {
  std::string text = ".B zubs\n";
  for (const Option& option : kOptions) text += "[" + RoffSpelled(option) + "]\n";
  return text + "[\\fICOMFORTS\\fR]\n";
}

std::string ManComfortOptions() {
  std::string text;
  // After .TP, roff takes the first line as the tag and the next as its indented text, so each
  // entry needs both line breaks.
  for (const ComfortOption& c : ComfortOptions())
    text += ".TP\n" + c.roff + "\n" + Roff(c.help, false) + ".\n";
  return text;
}

std::string ManOptions() {
  std::string text;
  for (const Option& option : kOptions) {
    text += ".TP\n" + RoffSpelled(option) + "\n" + Roff(option.help, false) + ".\n";
  }
  return text + ManComfortOptions();
}

}  // namespace zubs::cli
