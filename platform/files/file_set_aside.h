// Keeps an old file safe while another writer makes a new file of its name
// from scratch (the engine's dumps, which it opens, writes and closes by
// name).  The old file is renamed to a scratch name beside it first; when
// the new file is kept, the old one goes, and otherwise (a failed or
// refused dump, an early return) the old file is put back under its name as
// it was.  The writer keeps writing under the user's name, so every line it
// writes about the file names that file.
#pragma once

#include <string>

#include "whole_file_writer.h"

namespace tolv::files {

class FileSetAside {
 public:
  // Renames the file PATH leads to (links followed) aside, when there is
  // one.  set_aside() tells whether the name is free now.
  explicit FileSetAside(const std::string& path);
  // Puts the old file back unless keep_new() succeeded.
  ~FileSetAside();
  FileSetAside(const FileSetAside&) = delete;
  FileSetAside& operator=(const FileSetAside&) = delete;

  bool set_aside() const { return outcome_.written(); }
  // Why the old file could not be set aside; empty when it was.
  const WriteOutcome& outcome() const { return outcome_; }

  // Syncs the new file and checks that it is an ordinary file that is not
  // empty; then the old file is removed.  On failure the new file is
  // removed and the old one comes back.
  WriteOutcome keep_new();

 private:
  void put_back();

  std::string target_;  // links followed
  std::string aside_;   // the old file's scratch name, empty when there was none
  WriteOutcome outcome_;
  bool settled_ = false;
};

}  // namespace tolv::files
