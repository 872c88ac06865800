#include "plots/plot_file_name.h"

#include <dirent.h>
#include <unistd.h>

#include <cctype>

namespace tolv {

namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Calls VISIT with the name of every entry of the current directory that is
// the plot file; VISIT returns false to stop.  Reads the directory without
// allocating names of its own.
template <typename Visit>
void for_each_plot_file_entry(Visit visit) {
  DIR* dir = opendir(".");
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    if (is_plot_file_name(entry->d_name) && !visit(entry->d_name)) break;
  }
  closedir(dir);
}

}  // namespace

bool is_plot_file_name(std::string_view name) {
  if (name.size() != kPlotFileName.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (upper(name[i]) != kPlotFileName[i]) return false;
  return true;
}

bool plot_file_exists() {
  bool found = false;
  for_each_plot_file_entry([&](const char*) {
    found = true;
    return false;
  });
  return found;
}

void remove_other_plot_file_names() {
  // Removing entries while the directory is being read may make readdir skip
  // or repeat others, so read again after each removal.
  for (bool removed = true; removed;) {
    removed = false;
    for_each_plot_file_entry([&](const char* name) {
      if (std::string_view(name) == kPlotFileName) return true;
      removed = unlink(name) == 0;
      return !removed;
    });
  }
}

}  // namespace tolv
