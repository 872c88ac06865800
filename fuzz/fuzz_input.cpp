/*
 * Gives the process one scratch folder, made on first use and removed at normal exit, and writes
 * whole files, aborting if one cannot be opened.
 */
#include "fuzz_input.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace tolv::fuzz {

const std::string& scratch_folder(bool chdir) {
  // Never destroyed: the exit handler below still needs it.
  static const std::string& folder = *new std::string([] {
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/tolv-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    // The error code keeps a failed removal from throwing during exit.
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(scratch_folder(), ec);
    });
    return pattern;
  }());
  // CHDIR is honoured on each call, not just the one that makes the folder.
  if (chdir && ::chdir(folder.c_str()) != 0) std::abort();
  return folder;
}

void write_file(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace tolv::fuzz
