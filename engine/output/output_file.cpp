#include "output/output_file.h"

#include <string>

namespace tolv {

OutputFile::OutputFile(Analysis& a) : a_(a) {
  if (a_.output.depth++ > 0) return;
  std::string path(a_.files.out_name.trimmed());
  a_.output.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

OutputFile::~OutputFile() {
  if (--a_.output.depth > 0) return;
  if (a_.output.file) std::fclose(a_.output.file);
  a_.output.file = nullptr;
}

}  // namespace tolv
