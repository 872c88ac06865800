// A text file of results that the engine writes in one go (the moments and
// concentration files): created or replaced on opening, closed when the
// object goes.
#pragma once

#include <cstdio>
#include <string_view>

#include "output/text_sink.h"

namespace tolv {

class ResultFile : public TextSink {
 public:
  explicit ResultFile(std::string_view path);
  ~ResultFile() override;
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;

 protected:
  std::FILE* stream() const override { return file_; }

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace tolv
