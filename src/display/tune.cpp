// The TuneString interpreter: note frequencies from the top octave, note lengths in
// 2.5 ms units, and the speaker entries each note or rest becomes.
#include "display/tune.h"

#include <cstddef>

namespace zubs {

namespace {

// The top octave, C up to B, in whole hertz; every lower octave halves it.
constexpr int kTopOctave[12] = {4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902};

// 240 / (T x n) seconds in units of 2.5 ms.
constexpr int kUnitsPerWholeNoteAtTempo1 = 96000;

// Digits beyond this stop counting: the number is out of every range by then, and the
// product of tempo and length cannot overflow.
constexpr int kNumberCeiling = 100000;

class TuneReader {
 public:
  explicit TuneReader(std::string_view text) : text_(text) {}

  // The next character that is not a blank or tab, as a capital; 0 at the end.
  char Next() {
    SkipBlanks();
    if (pos_ >= text_.size()) return 0;
    return Capital(text_[pos_++]);
  }

  // A decimal number whose digits may be spread over blanks and tabs; false when no
  // digit follows. Numbers past kNumberCeiling read as kNumberCeiling.
  bool Number(int& value) {
    SkipBlanks();
    bool any = false;
    value = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      any = true;
      value = value * 10 + (text_[pos_] - '0');
      if (value > kNumberCeiling) value = kNumberCeiling;
      ++pos_;
      SkipBlanks();
    }
    return any;
  }

 private:
  static char Capital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  std::string_view text_;
  size_t pos_ = 0;
};

bool NumberIn(TuneReader& reader, int low, int high, int& value) {
  return reader.Number(value) && value >= low && value <= high;
}

uint32_t LengthUnits(int tempo, int length) {
  return static_cast<uint32_t>(kUnitsPerWholeNoteAtTempo1 / (tempo * length));
}

void AppendNote(int note, uint32_t d, const PlayerState& state, std::vector<Tone>& out) {
  if (note == 0) {
    out.push_back(Tone{0, d});
    return;
  }
  // The sounding part is floor(a*d/8) and the silence floor((8-a)*d/8), each rounded down on
  // its own: a normal note of 171 units sounds 149 and rests 21, one unit short of its length.
  const uint32_t a = static_cast<uint32_t>(state.articulation);
  uint32_t sound = a * d / 8;
  if (sound < 1) sound = 1;
  const uint32_t silence = (8 - a) * d / 8;
  out.push_back(Tone{static_cast<uint16_t>(NoteFrequency(note)), sound});
  if (silence > 0) out.push_back(Tone{0, silence});
}

}  // namespace

int NoteFrequency(int n) {
  if (n < 1 || n > 84) return 0;
  const int top = kTopOctave[(n - 1) % 12];
  const int divisor = 1 << (6 - (n - 1) / 12);
  // Rounded to the nearest hertz, a half upwards: F (N42) is 5588 / 8 = 698.5 -> 699.
  return (2 * top + divisor) / (2 * divisor);
}

// Commands take effect as they are read. On a malformed command reading stops: the entries
// and the state changes of the commands before it stay (a "T70 L8 N37 X" leaves T70 L8 in
// force and one note queued), nothing of the malformed command or after it is used.
Error ParseTune(std::string_view text, PlayerState& state, std::vector<Tone>& out) {
  // A state that no command could have set (a caller's own) would make lengths meaningless.
  if (state.tempo < 32 || state.tempo > 255 || state.length < 1 || state.length > 64 ||
      state.articulation < 1 || state.articulation > 8)
    return Error::IllegalFunctionCall;
  TuneReader reader(text);
  int value = 0;
  for (char c = reader.Next(); c != 0; c = reader.Next()) {
    switch (c) {
      case 'M':
        switch (reader.Next()) {
          case 'N':
            state.articulation = 7;
            break;
          case 'L':
            state.articulation = 8;
            break;
          case 'S':
            state.articulation = 6;
            break;
          case 'F':
            state.background = false;
            break;
          case 'B':
            state.background = true;
            break;
          default:
            return Error::IllegalFunctionCall;
        }
        break;
      case 'T':
        if (!NumberIn(reader, 32, 255, value)) return Error::IllegalFunctionCall;
        state.tempo = value;
        break;
      case 'L':
        if (!NumberIn(reader, 1, 64, value)) return Error::IllegalFunctionCall;
        state.length = value;
        break;
      case 'N':
        if (!NumberIn(reader, 0, 84, value)) return Error::IllegalFunctionCall;
        AppendNote(value, LengthUnits(state.tempo, state.length), state, out);
        break;
      case 'P':
        if (!NumberIn(reader, 1, 64, value)) return Error::IllegalFunctionCall;
        out.push_back(Tone{0, LengthUnits(state.tempo, value)});
        break;
      default:
        return Error::IllegalFunctionCall;
    }
  }
  return Error::None;
}

}  // namespace zubs
