// A private-profile (INI) text held in memory: read once, asked for any
// number of keys, changed key by key and turned back into text once.  The
// per-key functions of private_profile.h are this document loaded, asked or
// changed once and written back, so a whole-file reader or writer that uses
// it directly sees and makes exactly the text those functions would, without
// reading or writing the file for every key.
//
// Section and key names match without regard to letter case and to
// blanks around them.  A key is looked up in every section of its name, the
// first in the file winning; a key is set in the first section of its name.
// Every line keeps its text and its own line end unless its key is set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tolv::desktop {

// Whether a file can be read as a profile.
enum class ProfileState { Readable, Missing, Unreadable };

class ProfileDocument {
 public:
  // An empty text: no line at all.
  ProfileDocument();
  // TEXT split into its lines.
  explicit ProfileDocument(std::string_view text);

  // The value of KEY in SECTION with the blanks around it dropped, as it
  // stands (quotes kept), or nothing when the section or the key is missing.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // The value of KEY, a value enclosed in matching quotes losing them, or
  // DEF (without blanks around it) when the key is missing.  At most
  // BUFFER_SIZE - 1 characters come back, as from a buffer of BUFFER_SIZE
  // characters with its terminator.
  std::string text(std::string_view section, std::string_view key, std::string_view def,
                   std::size_t buffer_size) const;

  // The value of KEY read as a whole decimal number: an optional sign and the
  // digits that follow; a value without digits reads as 0; a missing or empty
  // value gives DEF.  Values beyond the 32-bit range are held at its ends.
  int32_t integer(std::string_view section, std::string_view key, int32_t def) const;

  // Sets KEY in SECTION to VALUE: the line of an existing key takes the new
  // text, a missing key goes after the last line of its section that is not
  // blank, a missing section goes to the end with its key.  A line break in
  // any of the three texts, a "=" in KEY or a "]" in SECTION would not read
  // back as written and is refused (false, nothing changed).
  bool set(std::string_view section, std::string_view key, std::string_view value);

  // The whole text, every line with its own line end.
  std::string text() const;

 private:
  // A line and the end it had: "\n", "\r\n", a lone "\r" or nothing on the
  // last line.
  struct Line {
    std::string text;
    std::string end;
  };
  // A section: its "[name]" line and the lines up to the next one.  The
  // first block holds the lines before the first section and has no name.
  struct Block {
    std::vector<Line> lines;
    std::unordered_map<std::string, std::size_t> keys;  // folded name -> first line of the key
    std::size_t last_filled = 0;                         // the last line that is not blank
  };

  void add_line(Line line);
  void add_to_block(Block& block, std::size_t at, std::string line_text);
  void end_last_line();
  void end_line(Line& line);
  const Line* key_line(std::string_view section, std::string_view key) const;

  std::vector<Block> blocks_;
  std::unordered_map<std::string, std::vector<std::size_t>> sections_;  // folded name -> blocks
  std::string usual_end_ = "\n";  // for lines that are added
};

// The profile FILE: its state and, when it is readable, its text.  A file
// larger than any profile is unreadable, so a device or a runaway file is
// never read until memory runs out.
struct LoadedProfile {
  ProfileState state = ProfileState::Missing;
  ProfileDocument document;
};
LoadedProfile load_profile(const std::string& file);

}  // namespace tolv::desktop
