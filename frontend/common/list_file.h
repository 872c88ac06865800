// List files: a text file of data-file paths, one per line.  The chooser's
// "File Names Only" reads one and loads the files it names.
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace tolv::front {

struct ListFileNames {
  QStringList names;         // existing files, in the order of the list
  bool stopped_at_limit = false;  // more existing files were named after the limit
  QStringList too_long;      // existing files whose names do not fit the engine's field
  QStringList blank_ended;   // names that begin or end with a blank
  QStringList missing;       // names of no existing file, before the limit
};

enum class ListFileError { None, Unreadable, TooLarge };

// A list file names at most a few dozen files; anything much larger is not
// one, and reading it whole would only cost time and memory.
inline constexpr qint64 kMaxListFileBytes = 1 << 20;

// Reads the list file PATH: every line naming an existing file is taken, other
// lines are skipped, until LIMIT names are taken; a line whose name begins
// or ends with a blank is not taken but kept for its message, and so is one
// that names no existing file (empty lines are no names).  Nothing, with ERROR saying why, when the file cannot be read, is
// not a regular file or is larger than kMaxListFileBytes.
std::optional<ListFileNames> read_list_file(const QString& path, int limit,
                                            ListFileError* error = nullptr);

// The chooser's list-file loading: -1 when the data are loaded and the main
// window is open, 0 on any failure (the dialog's cancel included), which has
// changed nothing that the chooser shows.  Names of files that are not there
// are left out, named in one message and in the fit log.
int16_t LoadListFile();

}  // namespace tolv::front
