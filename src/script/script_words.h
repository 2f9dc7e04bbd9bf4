// Words of a script line, taken one at a time: a line's words are never all held at once.
#pragma once
#include <string_view>

namespace zubs {

// The blanks between words: what the scripts have always split on.
inline constexpr std::string_view kBlanks = " \t\r\v\f";

// s without blanks at either end.
inline std::string_view Trim(std::string_view s) {
  const size_t a = s.find_first_not_of(kBlanks);
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(kBlanks) - a + 1);
}

class Words {
 public:
  explicit Words(std::string_view line) : rest_(line) {}
  // The next word; false when only blanks are left.
  bool Next(std::string_view& word) {
    const size_t a = rest_.find_first_not_of(kBlanks);
    if (a == std::string_view::npos) {
      rest_ = {};
      return false;
    }
    const size_t b = rest_.find_first_of(kBlanks, a);
    word = rest_.substr(a, b == std::string_view::npos ? std::string_view::npos : b - a);
    rest_ = b == std::string_view::npos ? std::string_view() : rest_.substr(b);
    return true;
  }
  // What follows the last word taken, untouched (its blanks included).
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace zubs
