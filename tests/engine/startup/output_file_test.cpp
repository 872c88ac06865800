// The output file is opened for each group of engine writes and closed right
// after, so the program can append its own lines in between.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/support/engine_test_support.h"
#include "output/output_file.h"
#include "state/analysis.h"

namespace tolv::test {
namespace {

// An OutputFile object opens the engine's output file for appending and closes it when it goes out
// of scope, and these tests use that scope to mark a group of writes. The open stream is kept in
// the_analysis(), so a writer created inside another one shares it. The program and the engine can
// then take turns on the same file, provided neither holds it open during the other's turn.
TEST(OutputFileProtocol, CreatesTheFileAndClosesItAfterTheGroup) {
  ScratchDir dir;
  const auto log = start_engine(dir);
  // Starting the engine stores the name without creating the file; the first writer does that.
  ASSERT_FALSE(std::filesystem::exists(log));
  {
    OutputFile out(the_analysis());
    EXPECT_TRUE(out.is_open());
    out.line(" first");
  }
  EXPECT_EQ(the_analysis().output.file, nullptr);
  EXPECT_EQ(read_file(log), " first\n");
}

TEST(OutputFileProtocol, TurnsAlternateWithTheProgram) {
  ScratchDir dir;
  const auto log = start_engine(dir);
  write_file(log, "program 1\n");
  { OutputFile(the_analysis()).line("engine 1"); }
  {
    // The engine's writer was a temporary and is already closed here, so its line is in the file
    // before this one is appended.
    std::FILE* f = std::fopen(log.c_str(), "a");
    std::fputs("program 2\n", f);
    std::fclose(f);
  }
  { OutputFile(the_analysis()).line("engine 2"); }
  EXPECT_EQ(read_file(log), "program 1\nengine 1\nprogram 2\nengine 2\n");
}

TEST(OutputFileProtocol, InnerWriterSharesTheOuterStream) {
  ScratchDir dir;
  const auto log = start_engine(dir);
  {
    OutputFile outer(the_analysis());
    outer.line("outer before");
    {
      // Finds the stream already open and writes to it. Since it did not open the stream, its end
      // leaves it open for the outer writer's last line.
      OutputFile inner(the_analysis());
      inner.line("inner");
    }
    EXPECT_NE(the_analysis().output.file, nullptr) << "the inner writer must not close it";
    outer.line("outer after");
  }
  EXPECT_EQ(read_file(log), "outer before\ninner\nouter after\n");
}

TEST(OutputFileProtocol, UnopenableFileLosesTheLinesButDoesNotFail) {
  ScratchDir dir;
  init_iount();
  // Opening for append can create a file but not a missing folder, so this open has to fail.
  NameField f = name_field(dir.file("no-such-folder/out.log").string());
  init_namwr(f.data());
  OutputFile out(the_analysis());
  EXPECT_FALSE(out.is_open());
  // Without a stream both calls must do nothing instead of writing through a null pointer.
  out.record("(1X, I4)", {12});
  out.line("nothing");
}

TEST(OutputFileProtocol, NewNameTakesTheNextGroup) {
  ScratchDir dir;
  const auto first = start_engine(dir, "first.log");
  { OutputFile(the_analysis()).line("one"); }
  NameField f = name_field(dir.file("second.log").string());
  // The name is looked up when a group opens, so a change between groups sends the next one to the
  // new file and leaves the first as it was.
  init_namwr(f.data());
  { OutputFile(the_analysis()).line("two"); }
  EXPECT_EQ(read_file(first), "one\n");
  EXPECT_EQ(read_file(dir.file("second.log")), "two\n");
}

}  // namespace
}  // namespace tolv::test
