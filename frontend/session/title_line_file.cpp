/*
 * Encodes the fixed-width title and its newline in the local 8-bit encoding, as one block.
 */
#include "session/title_line_file.h"

#include "common/data_store.h"
#include "common/whole_file.h"

namespace tolv::front {

files::WriteOutcome create_with_title_line(const Module1& m, const QString& path) {
  return write_whole_file(path, (fixed_text(m.ProgramTitle, 16) + u'\n').toLocal8Bit());
}

}  // namespace tolv::front
