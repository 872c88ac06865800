// Helpers of the fuzz targets: taking typed values off the front of the
// fuzzer's bytes, and a scratch folder for the files a target writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tolv::fuzz {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ >= size_; }
  uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  template <typename T>
  T value() {
    T v{};
    const size_t n = std::min(sizeof v, size_ - std::min(pos_, size_));
    if (n > 0) std::memcpy(&v, data_ + pos_, n);
    pos_ += n;
    return v;
  }
  // A text of up to MAX bytes, ended by a NUL byte or the input's end.
  std::string text(size_t max) {
    std::string s;
    while (pos_ < size_ && s.size() < max) {
      const char c = static_cast<char>(data_[pos_++]);
      if (c == '\0') break;
      s += c;
    }
    return s;
  }
  std::string_view rest() {
    const std::string_view r(reinterpret_cast<const char*>(data_) + std::min(pos_, size_),
                             size_ - std::min(pos_, size_));
    pos_ = size_;
    return r;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// A private folder for the run, in memory where the system has one, made
// the current folder when CHDIR is set.
const std::string& scratch_folder(bool chdir = false);

// Writes BYTES to the file PATH, replacing it.
void write_file(const std::string& path, std::string_view bytes);

}  // namespace tolv::fuzz
