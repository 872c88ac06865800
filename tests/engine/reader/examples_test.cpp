// The example scans shipped in examples/ load as a new user would load them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/support/engine_test_support.h"

namespace tolv::test {
namespace {

// Loads the four example scans one after another into the same tables and checks the points each
// adds, then checks the list file that names three of them. The paths start at the source folder,
// so the tests do not depend on where they run.
const std::filesystem::path kExamples = std::filesystem::path(TOLV_SOURCE_DIR) / "examples";

TEST(ExampleScans, LoadWithTheirHeadersSkippedAndRadiiConverted) {
  ScratchDir dir;
  const auto out = start_engine(dir);
  // Skipped lines are echoed to the output file only with full output on, and the header count at
  // the end relies on that echo.
  int32_t full = 1;
  set_fflag(&full);
  PointTables t;

  struct Scan { const char* file; int32_t points; double first_xi, last_xi; };
  // The expected values are half the squared radius: 6.8 gives 46.24 / 2 = 23.12, and 7.1 gives
  // 25.205.
  const Scan scans[] = {{"monomer_dimer_20k.dat", 301, 23.12, 25.205},
                        {"monomer_dimer_25k.dat", 301, 23.12, 25.205},
                        {"monomer_dimer_30k.dat", 301, 23.12, 25.205},
                        {"monomer_abs_18k.dat", 151, 23.805, 25.92}};
  int32_t ds = 0;
  for (const Scan& s : scans) {
    SCOPED_TRACE(s.file);
    // Loading appends, so the scan's own points start at the count before the call.
    const int32_t first = t.npts;
    NameField f = name_field((kExamples / s.file).string());
    ++ds;
    getdatar(t.points.data(), t.sets.data(), &t.npts, &ds, f.data());
    ASSERT_EQ(t.npts - first, s.points);
    EXPECT_NEAR(t.points[first].Xi, s.first_xi, 1e-9);
    EXPECT_NEAR(t.points[t.npts - 1].Xi, s.last_xi, 1e-9);
    EXPECT_EQ(t.sets[t.npts - 1], ds);
    for (int i = first; i < t.npts; ++i) ASSERT_LT(t.points[i].Conc, 4.0);
  }

  // The only skipped lines are the two header lines of each file.
  int echoed = 0;
  // rfind with position 0 tests the start of the line only. Two headers in each of four files give
  // 8.
  for (const std::string& line : read_lines(out))
    if (line.rfind(" Example ", 0) == 0 || line.rfind(" R ", 0) == 0) ++echoed;
  EXPECT_EQ(echoed, 8);
}

TEST(ExampleScans, ListFileNamesTheMonomerDimerScans) {
  const auto lines = read_lines(kExamples / "monomer_dimer.lst");
  EXPECT_EQ(lines, (std::vector<std::string>{"monomer_dimer_20k.dat", "monomer_dimer_25k.dat",
                                             "monomer_dimer_30k.dat"}));
  // The first CR LF has to follow the first name directly, which also rules out trailing blanks
  // there.
  EXPECT_EQ(read_file(kExamples / "monomer_dimer.lst").find("\r\n"), std::string("monomer_dimer_20k.dat").size());
}

}  // namespace
}  // namespace tolv::test
