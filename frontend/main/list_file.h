// List files: a text file of data-file paths, one per line.  The chooser's
// "File Names Only" reads one and loads the files it names.
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace tolv::front {

struct ListFileNames {
  QStringList names;         // existing files, in the order of the list
  bool stopped_at_limit = false;  // lines remained after the limit was reached
  QStringList too_long;      // existing files whose names do not fit the engine's field
};

// Reads the list file PATH: every line naming an existing file is taken, other
// lines (empty ones too) are skipped, until LIMIT names are taken.  Nothing
// when the file cannot be read.
std::optional<ListFileNames> read_list_file(const QString& path, int limit);

// The chooser's list-file loading: -1 when the data are loaded and the main
// window is open, 0 on any failure (the dialog's cancel included), which has
// changed nothing that the chooser shows.
int16_t LoadListFile();

}  // namespace tolv::front
