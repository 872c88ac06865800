// The list-file reader over any content: it returns at most the limit of
// names, each naming an existing file that fits the engine's name field, and
// refuses names with blanks around them by name.
// Input: a limit byte, then the file's content.
#include <cstdlib>

#include "fuzz_input.h"
#include "file_exists.h"
#include "common/data_store.h"
#include "common/list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tolv::fuzz::Input in(data, size);
  const int limit = 1 + in.byte() % 50;
  const std::string path = tolv::fuzz::scratch_folder() + "/runs.lst";
  tolv::fuzz::write_file(path, in.rest());
  const auto names = tolv::front::read_list_file(QString::fromStdString(path), limit);
  if (!names) return 0;
  if (names->names.size() > limit) std::abort();
  for (const QString& name : names->names) {
    if (!tolv::desktop::FileExists(name) || name != name.trimmed() || !tolv::front::fits_name_field(name))
      std::abort();
  }
  for (const QString& name : names->blank_ended)
    if (name == name.trimmed()) std::abort();
  return 0;
}
