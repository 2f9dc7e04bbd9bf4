// The line input: the prompt, the typed line echoed with Backspace, Enter to end it, and the answer
// rules that refuse a line ("Redo from start") and show the prompt again.
#include "display/line_input.h"

#include <algorithm>

namespace zubs {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

bool ParseLineAnswer(const std::string& line, std::string& answer) {
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  size_t rest;
  if (i < line.size() && line[i] == '"') {
    const size_t close = line.find('"', i + 1);
    if (close == std::string::npos) {
      answer = line.substr(i + 1);
      return true;
    }
    answer = line.substr(i + 1, close - i - 1);
    rest = close + 1;
  } else {
    size_t end = line.find(',', i);
    if (end == std::string::npos) end = line.size();
    answer = line.substr(i, end - i);
    while (!answer.empty() && answer.back() == ' ') answer.pop_back();
    rest = end;
  }
  for (size_t j = rest; j < line.size(); ++j)
    if (!IsBlank(line[j])) return false;
  return true;
}

std::string ReadLine(Machine& m, std::string_view prompt) {
  Screen& screen = m.screen;
  while (true) {
    std::string shown(prompt);
    shown += "? ";
    m.PrintText(shown, false);
    std::string line;
    const int row0 = screen.text_row(), col0 = screen.text_column();
    const int columns = screen.text_columns();
    auto cell = [&](size_t index, int& row, int& column) {
      const int flat = (col0 - 1) + static_cast<int>(index);
      row = std::min(row0 + flat / columns, Screen::kTextRows);
      column = flat % columns + 1;
    };
    while (true) {
      int cursor_row, cursor_column;
      cell(line.size(), cursor_row, cursor_column);
      m.ShowLineCursor(cursor_row, cursor_column);
      // The key wait of every loop of looks: no key is a look, the sleep lies between looks.
      std::string key = m.ReadKey();
      while (key.empty()) {
        m.WaitForKeyOrIdle();
        key = m.ReadKey();
      }
      if (key.size() != 1) continue;  // keys without a character are not part of a line
      const unsigned char c = static_cast<unsigned char>(key[0]);
      if (c == 13) break;
      if (c == 8) {
        if (!line.empty()) {
          line.pop_back();
          int row, column;
          cell(line.size(), row, column);
          screen.MoveTextCursor(row, column);
          screen.PrintText(" ", false);
        }
        continue;
      }
      if (c < 32 || line.size() >= 255) continue;
      int row, column;
      cell(line.size(), row, column);
      screen.MoveTextCursor(row, column);
      screen.PrintText(std::string_view(reinterpret_cast<const char*>(&c), 1), false);
      line.push_back(static_cast<char>(c));
    }
    m.HideLineCursor();
    int row, column;
    cell(line.size(), row, column);
    screen.MoveTextCursor(row, column);
    screen.PrintText("", true);
    std::string answer;
    if (ParseLineAnswer(line, answer)) return answer;
    m.PrintText("Redo from start", true);
  }
}

}  // namespace zubs
