// Private-profile (INI) files, read and written key by key (each call reads
// the file whole; a reader or writer of many keys uses profile_document.h).
//
// These keep the semantics the settings file and the fit-files rely on:
// section and key names match without regard to letter case; a write changes
// only the one key and keeps every other section, key, comment and their order
// (QSettings would rewrite and reorder the file); the file is created when it
// is missing; numbers are read as whole decimal numbers.  Texts are bytes in
// the file's single-byte encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "profile_document.h"

namespace tolv::desktop {

// The value of KEY in SECTION, or DEF when the file, the section or the key is
// missing.  Blanks around the value are dropped and a value enclosed in
// matching quotes loses them.  At most BUFFER_SIZE - 1 characters come back,
// as from a buffer of BUFFER_SIZE characters with its terminator.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, std::size_t buffer_size,
                                    const std::string& file);

// The value of KEY read as a whole decimal number: an optional sign and the
// digits that follow; a value without digits reads as 0; a missing or empty
// value gives DEF.  Values beyond the 32-bit range are held at its ends.
int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t def,
                             const std::string& file);

// Sets KEY in SECTION to VALUE, adding the section at the end of the file and
// the key at the end of its section when they are missing, and creating the
// file (and its folder) when it does not exist.  A file that exists but
// cannot be read whole (no read permission, a read error, not a regular file,
// larger than any profile) is never written: the write fails and the file
// stays as it is.  Every other line keeps its text and its own line end.  The
// file is replaced as a whole only once the new text is written, so a failed
// write leaves the old file intact; a symbolic link, even one whose file does
// not exist yet, is written through and stays a link.  A line break in any
// of the three texts, a "=" in KEY or a "]" in SECTION would not read back
// as written and is refused.  Returns false when the file cannot be written.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& file);

// The same for many keys at once: CHANGE sets them in the file's text (and
// returns false to give up), then the file is written once, with the same
// guarantees.  A writer of many keys (the settings at the program's end)
// thus never leaves a file that holds only some of them.
bool WritePrivateProfileKeys(const std::function<bool(ProfileDocument&)>& change, const std::string& file);

// Whether FILE can be read as a profile: readers take a file they cannot
// read for a missing one and give their defaults, so a caller that must tell
// the user asks here.
ProfileState profile_state(const std::string& file);

}  // namespace tolv::desktop
