// A moments or concentration file opened for reading by the graph builders:
// one line at a time, keeping only the first columns a reader looks at, with
// the end of the file and read errors told apart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace tolv {

enum class LineRead { Line, End, Error };

// Columns of a line that the builders look at: 80 to find a block's caption,
// 132 for a point line.
inline constexpr std::size_t kCaptionColumns = 80;
inline constexpr std::size_t kPointColumns = 132;

class GraphFile {
 public:
  explicit GraphFile(std::string_view path);
  ~GraphFile();
  GraphFile(const GraphFile&) = delete;
  GraphFile& operator=(const GraphFile&) = delete;

  bool is_open() const { return file_ != nullptr; }

  // Reads the next line and keeps its first KEEP columns (at most
  // kPointColumns); the rest of the line is passed over.
  LineRead read_line(std::size_t keep);
  // The columns kept by the last successful read_line, without the line end.
  std::string_view line() const { return {buffer_.data(), length_}; }

  // Where the next read starts, and a return there (to read a block twice).
  long position() const;
  bool go_to(long position);

 private:
  std::FILE* file_ = nullptr;
  std::array<char, kPointColumns> buffer_{};
  std::size_t length_ = 0;
};

// Whether PATH opens for reading as an existing regular file.
bool opens_for_reading(std::string_view path);

}  // namespace tolv
