// Reads typed values off the front of a fuzzer's input; what is left is the text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zubs::fuzz {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  template <typename T>
  T Take() {
    T v{};
    if (size_ >= sizeof v) {
      std::memcpy(&v, data_, sizeof v);
      data_ += sizeof v;
      size_ -= sizeof v;
    }
    return v;
  }
  std::string_view Rest() const { return {reinterpret_cast<const char*>(data_), size_}; }

 private:
  const uint8_t* data_;
  size_t size_;
};

}  // namespace zubs::fuzz
