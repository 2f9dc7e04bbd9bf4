// Reads typed values off the front of a fuzzer's input; what is left is the text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// For the checks a target makes of a result: they are neither what is under test nor
// coverage to chase, and whole-page scans run far faster without instrumentation.
#define ZUBS_FUZZ_CHECK __attribute__((no_sanitize("address", "coverage")))

namespace zubs::fuzz {

// The bitwise OR of a block of bytes (a page whose pixels must stay below a power of two).
ZUBS_FUZZ_CHECK inline uint8_t OrOfBytes(const uint8_t* data, size_t size) {
  uint8_t all = 0;
  for (size_t i = 0; i < size; ++i) all |= data[i];
  return all;
}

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
