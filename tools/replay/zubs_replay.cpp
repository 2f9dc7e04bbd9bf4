// zubs-replay: the whole game on the headless backend, driven by a script on a virtual
// clock; logs what the game shows and sounds and writes snapshots of the shown page.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "display/machine.h"
#include "platform/headless/headless_platform.h"
#include "platform/standard_streams.h"
#include "platform/store/sqlite_store.h"
#include "png/png_writer.h"
#include "progress/statistics.h"
#include "replay/script_player.h"
#include "script/output_file.h"
#include "script/replay_script.h"
#include "script/script_error.h"
#include "shell/game.h"

namespace zubs::replay {
namespace {

constexpr int64_t kRunOnLimitUs = 60'000'000;  // how long the game may run on after the script
// How often the harness looks in on a game that sleeps in a key wait. The game's own key wait
// lasts until a key comes; a run ends at the first look that finds the script over and the
// game in a key wait with no key left, so this period alone decides where a run that ends in
// a key wait stops (and which sounds of a tune still playing then are logged). A look changes
// nothing else the game does. Every expected log was made with looks at this period.
constexpr int64_t kLookPeriodUs = 250'000;

const char kUsage[] =
    "usage: zubs-replay [--four-colour] [--start HH:MM:SS[.ffffff]] [--progress-dir DIR [--date YYYY-MM-DD]]\n"
    "                   [--snap-each-key] [COMFORTS] SCRIPT OUTDIR\n"
    "Runs the game headless on a virtual clock (starting at --start, default 10:00:00), driven by\n"
    "SCRIPT, and logs its events to stdout and OUTDIR/log.txt. Script lines ('#' starts a comment):\n"
    "  key K [K ...]         press keys now. K: a printable character, or Enter, Escape, Space,\n"
    "                        Backspace, Tab, F1..F10, Up, Down, Left, Right, Home, End, PgUp, PgDn,\n"
    "                        Ins, Del, Hash (the # key: a word starting with # starts a comment);\n"
    "                        with ctrl+, shift+ or alt+ before it (ctrl+s, ctrl+shift+s).\n"
    "                        Each press reads as the PC keyboard's would: shift+ or Caps Lock makes\n"
    "                        a letter a capital, ctrl+s is 19, ctrl+[ is Escape, alt+1 is 0 and 120.\n"
    "                        A character outside ASCII (UTF-8, as ä) types its code page 437 byte,\n"
    "                        or \"?\" where the code page has none (as ф)\n"
    "  type TEXT             each character of the rest of the line (UTF-8) as a key press\n"
    "  lock caps|num on|off  the lock state for the presses that follow\n"
    "  wait SECONDS          let that much virtual time pass\n"
    "  snap NAME             write OUTDIR/NAME.png and OUTDIR/NAME.dump of the shown page\n"
    "A line may hold at most 65536 bytes, and the waits may add up to at most 365 days.\n"
    "Two comments are read, as zubs --record writes them:\n"
    "  # options: OPTIONS    (once, before the first command) the options to play the script with;\n"
    "                        an option also given on the command line is the command line's\n"
    "  # clock: HH:MM:SS.ffffff  the game's next reading of the wall clock gives this time (the\n"
    "                        readings go in the order of these lines; past them the clock runs on\n"
    "                        from --start), so the chances and the pauses replay as recorded\n"
    "--start's fraction of a second matters: the game's chances follow the clock in hundredths.\n"
    "--four-colour plays on a display without the sixteen-colour mode. --snap-each-key also writes a\n"
    "snapshot just before every key the script presses, OUTDIR/key-NNNN-NAME.png (and .dump), NNNN\n"
    "counting the keys from 0001 and NAME the key's, so a recording can be looked at key by key.\n"
    "When the script is done the\n"
    "game runs on until it waits for a key with none left (a minute at most) and the exit status is\n"
    "0; if the game ends by itself, the log's last line is \"exit STATUS\" and that is the status.\n"
    "No progress is kept (the user's store is never touched) unless --progress-dir DIR is given:\n"
    "every answer then goes to DIR/progress.sqlite, stamped on the virtual clock, taken as UTC, on\n"
    "the day --date names (today by default).\n"
    "COMFORTS are the game's own options (the settings file is never read here):\n";

class Harness : public MachineObserver {
 public:
  Harness(HeadlessPlatform& platform, Machine& machine, OutputFile& log, std::string outdir)
      : platform_(platform), machine_(machine), log_(log), outdir_(std::move(outdir)) {}

  void Event(const std::string& text) {
    const int64_t ms = platform_.NowMicros() / 1000;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%lld.%03lld ", static_cast<long long>(ms / 1000),
                  static_cast<long long>(ms % 1000));
    const std::string line = stamp + text + "\n";
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() && stdout_errno_ == 0)
      stdout_errno_ = errno ? errno : EIO;
    log_.Write(line);  // a failure is kept and reported when the run ends
  }

  void OnMode(Mode mode) override {
    Event(std::string("mode ") + (mode == Mode::Text ? "text" : mode == Mode::Sixteen ? "ega" : "cga"));
  }
  void OnText(int row, int column, int colour, std::string_view cp437) override {
    Event("text " + std::to_string(row) + " " + std::to_string(column) + " " + std::to_string(colour) + " " +
          Quote(Cp437ToUtf8(std::string(cp437))));
  }
  void OnTune(bool foreground, std::string_view tune) override {
    Event(std::string("tune ") + (foreground ? "fg " : "bg ") + Quote(std::string(tune)));
  }
  void OnSay(std::string_view text) override { Event("say " + Quote(std::string(text))); }
  void OnPages(int active, int visible) override {
    Event("pages " + std::to_string(active) + " " + std::to_string(visible));
  }
  void OnSound(const Tone& tone) {
    Event("sound " + std::to_string(tone.frequency) + " " + std::to_string(tone.units));
  }

  // Why standard output first failed (0 while it has not).
  int stdout_errno() const { return stdout_errno_; }

  // Writes NAME.png and NAME.dump of the shown page; false with a message on failure.
  bool Snap(const std::string& name, std::string& error) {
    Event("snap " + name);
    std::vector<uint32_t> rgb;
    int w = 0, h = 0;
    machine_.RenderFrame(rgb, w, h);
    std::string dump;
    const Screen& s = machine_.screen;
    if (s.mode() == Mode::Text) {
      dump = DumpText(s);
    } else if (s.graphics()) {
      dump = DumpPage(s.page_data(s.visible_page()));
    }
    const std::string base = outdir_ + "/" + name;
    if (w > 0 && !WritePng(base + ".png", rgb.data(), w, h, 1, &error)) return false;
    return WriteWholeFile(base + ".dump", dump, &error);
  }

 private:
  static std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out + "\"";
  }

  HeadlessPlatform& platform_;
  Machine& machine_;
  OutputFile& log_;
  int stdout_errno_ = 0;
  std::string outdir_;
};

// "key-0007-shift-3": the key's number from 1 and its name, in the letters a snapshot's name
// may hold ('+' becomes '-', any other byte "x" and its hex code).
std::string KeySnapName(int number, const KeyPress& press) {
  char head[24];
  std::snprintf(head, sizeof head, "key-%04d-", number);
  std::string name = head;
  std::string key = KeyName(press);
  if (key.empty()) key = "unnamed";
  for (const unsigned char c : key) {
    if (std::isalnum(c) || c == '_' || c == '-') {
      name += static_cast<char>(c);
    } else if (c == '+') {
      name += '-';
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "x%02x", c);
      name += hex;
    }
  }
  return name;
}

int Main(int argc, char** argv) {
  // The command line's options, as words: they are read over the script's own options line.
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> given;
  std::vector<std::string> paths;
  ReplayOptions checked;
  std::string progress_dir;
  bool snap_each_key = false;
  int64_t progress_day_ms = store::UtcNowMs() / progress::kDayMs * progress::kDayMs;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--snap-each-key") {
      snap_each_key = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(ComfortOptionsHelp().c_str(), stdout);
      return 0;
    }
    if (a == "--progress-dir" || a == "--date") {
      if (i + 1 >= args.size() || (a == "--date" && !progress::ParseUtcDay(args[i + 1], progress_day_ms))) {
        std::fprintf(stderr, "error: %s\n",
                     a == "--date" ? "--date takes a day YYYY-MM-DD" : "--progress-dir takes a folder");
        std::fputs(kUsage, stderr);
        return 2;
      }
      if (a == "--progress-dir") progress_dir = args[i + 1];
      ++i;
      continue;
    }
    const size_t first = i;
    std::string error;
    const int taken = ParseReplayOption(args, i, checked, error);
    if (taken < 0) {
      std::fprintf(stderr, "error: %s\n", error.c_str());
      std::fputs(kUsage, stderr);
      return 2;
    }
    if (taken > 0) {
      given.insert(given.end(), args.begin() + static_cast<std::ptrdiff_t>(first),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "error: unknown option '%s'\n", a.c_str());
      std::fputs(kUsage, stderr);
      return 2;
    } else {
      paths.push_back(a);
    }
  }
  if (paths.size() != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::ifstream in(paths[0], std::ios::binary);
  if (!in) {
    ReportError(paths[0], {0, "", "cannot read: " + std::string(std::strerror(errno ? errno : ENOENT))});
    return 2;
  }
  std::vector<ParseError> errors;
  const Script script = ParseScript(in, errors);
  if (!errors.empty()) {
    for (const ParseError& e : errors) ReportError(paths[0], e);
    return 2;
  }
  // The script's options line first, then the command line's: an option given on both is the
  // command line's (both were checked already).
  ReplayOptions options;
  std::vector<std::string> words = script.options;
  words.insert(words.end(), given.begin(), given.end());
  for (size_t i = 0; i < words.size(); ++i) {
    std::string error;
    ParseReplayOption(words, i, options, error);
  }
  const std::string outdir = paths[1];
  std::error_code ec;
  std::filesystem::create_directories(outdir, ec);
  OutputFile log;
  if (!log.Open(outdir + "/log.txt")) {
    std::fprintf(stderr, "zubs-replay: %s\n", Escaped(log.error()).c_str());
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  HeadlessPlatform platform(options.start_seconds, !options.four_colour);
  Machine machine(platform);
  Harness harness(platform, machine, log, outdir);
  machine.SetObserver(&harness);
  const int sound_listener =
      machine.speaker.AddStartListener([&harness](const Speaker::Started& s) { harness.OnSound(s.tone); });

  // The script's events, then its end; then the game runs on until it sits in a key wait with
  // no key left, or for a minute at most.
  std::string snap_error;
  const auto snap = [&](const std::string& name) {
    std::string error;
    if (!harness.Snap(name, error) && snap_error.empty()) snap_error = error;
  };
  int keys_pressed = 0;
  ScriptPlayer player(
      script, platform,
      [&](const KeyPress& press) {
        // What was on view when the key was pressed, before the game has read it.
        if (snap_each_key) snap(KeySnapName(++keys_pressed, press));
        machine.OnKey(press);
      },
      snap);
  player.Start();
  platform.wait_deadline = [&](int64_t deadline_us) {
    return machine.waiting_for_key() ? std::min(deadline_us, platform.NowMicros() + kLookPeriodUs)
                                     : deadline_us;
  };
  platform.should_stop = [&] {
    return (machine.waiting_for_key() && !machine.keyboard.HasKey()) ||
           platform.NowMicros() >= script.end_us + kRunOnLimitUs;
  };
  // The answers of a replay are stamped on its own clock, never the wall's.
  std::unique_ptr<store::SqliteStore> progress_store;
  if (!progress_dir.empty()) {
    const int64_t start_ms = progress_day_ms + static_cast<int64_t>(options.start_seconds * 1000.0);
    progress_store = std::make_unique<store::SqliteStore>(
        progress_dir + "/progress.sqlite",
        [&platform, start_ms] { return start_ms + platform.NowMicros() / 1000; },
        [](const std::string& line) { std::fprintf(stderr, "zubs-replay: %s\n", line.c_str()); });
  }
  const int status = RunGame(machine, options.comforts, progress_store.get());
  progress_store.reset();
  machine.SetObserver(nullptr);
  machine.speaker.RemoveStartListener(sound_listener);
  if (!platform.stopped_by_harness()) harness.Event("exit " + std::to_string(status));
  // Every output is checked: a snapshot, the log and standard output each end the run with one
  // line naming what could not be written.
  bool written = true;
  if (!snap_error.empty()) {
    std::fprintf(stderr, "zubs-replay: %s\n", Escaped(snap_error).c_str());
    written = false;
  }
  if (!log.Close()) {
    std::fprintf(stderr, "zubs-replay: %s\n", Escaped(log.error()).c_str());
    written = false;
  }
  // A line-buffered stdout fails in the write itself; the close reports it with that reason.
  if (harness.stdout_errno()) errno = harness.stdout_errno();
  if (!CloseStandardOutput("zubs-replay")) written = false;
  if (!written) return 1;
  return platform.stopped_by_harness() ? 0 : status;
}

}  // namespace
}  // namespace zubs::replay

int main(int argc, char** argv) {
  zubs::EnsureStandardStreams();
  return zubs::replay::Main(argc, argv);
}
