// A text file of results that the engine writes in one go (the moments and
// concentration files): created or replaced on opening; finish() closes it
// and tells whether it was written whole (a partial file is removed).
#pragma once

#include <cstdio>
#include <string_view>

#include "output/text_sink.h"
#include "output/written_file.h"

namespace tolv {

class ResultFile : public TextSink {
 public:
  explicit ResultFile(std::string_view path) : file_(path, "w") {}

  bool finish() { return file_.finish(); }

 protected:
  std::FILE* stream() const override { return file_.stream(); }

 private:
  WrittenFile file_;
};

}  // namespace tolv
