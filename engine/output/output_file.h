// The output (log) file, shared with the program: every group of engine
// writes opens it for appending (creating it when missing) and closes it
// right after, so the program can append its own lines between engine calls.
// A writer that runs inside another (setfit holds the file open for its whole
// call) writes into the stream already open.  A file that cannot be opened
// (a FIFO or a socket is not even tried, lest the program wait for a reader),
// or whose writes or close fail (a full disk), is reported in the fit log,
// once until a group of lines is written again.
#pragma once

#include "output/text_sink.h"
#include "state/analysis.h"

namespace tolv {

class OutputFile : public TextSink {
 public:
  explicit OutputFile(Analysis& a);
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

 protected:
  std::FILE* stream() const override { return a_.output.file; }

 private:
  Analysis& a_;
};

}  // namespace tolv
