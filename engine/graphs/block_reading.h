// How reading a data set's block of point lines ended.
#pragma once

namespace tolv {

enum class BlockEnd {
  NextLine,   // a line that does not read as the block's numbers (the next block's dashes)
  FileEnd,    // the end of the file: nothing more can be read
  ReadError,  // the file could not be read
};

}  // namespace tolv
