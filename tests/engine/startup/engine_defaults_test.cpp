// The analysis as init_iount leaves it, seen through the C interface.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/support/engine_test_support.h"
#include "state/analysis.h"
#include "tolvcalc.h"

namespace tolv::test {
namespace {

// The tests call init_iount and then read the start-up state back, partly through the exported get
// functions and partly from the_analysis(). Params holds buffers of the size get_params fills,
// with the value plane first, and turns slot numbers counted from 1 into indexes. Some tests
// change a setting before init_iount to tell what it resets from what it keeps. The rest check how
// single settings sent by the program are stored.
struct Params {
  std::vector<double> pv = std::vector<double>(3 * TOLV_SLOTS, 0.0);
  std::vector<int32_t> vary = std::vector<int32_t>(TOLV_SLOTS, 0);
  std::array<int32_t, 4> samek{};
  double value(int slot) const { return pv[static_cast<std::size_t>(slot - 1)]; }
};

Params fetch_params() {
  Params p;
  // The engine writes through bare pointers, so the buffers must already have their full length:
  // three planes of values and one flag per slot.
  get_params(p.pv.data(), p.vary.data(), p.samek.data());
  return p;
}

TEST(EngineDefaults, SlotValuesAfterStartUp) {
  init_iount();
  const Params p = fetch_params();
  struct Case {
    int slot;
    double value;
  };
  // The engine's marker is a single-precision constant widened to double. The nearest float to
  // -9999.99 is -9999.990234375, so comparing with the double literal would fail.
  const double unset_k = static_cast<double>(-9999.99f);
  EXPECT_EQ(unset_k, -9999.990234375);
  // The slots sit at the edges of the groups: 50 and 51, 100 and 101, 300 and 301, 306 and 307. N2
  // to N5 start as 2, 3, 4 and 6, not as an unbroken series.
  for (const Case& c : std::initializer_list<Case>{{1, 0.0},       {50, 0.0},       {51, 0.0},
                                                   {100, 0.0},     {101, unset_k},  {112, unset_k},
                                                   {250, unset_k}, {300, unset_k},  {301, 1.0},
                                                   {302, 2.0},     {303, 3.0},      {304, 4.0},
                                                   {305, 6.0},     {306, 0.0},      {307, 0.0},
                                                   {400, 0.0}}) {
    EXPECT_EQ(p.value(c.slot), c.value) << "slot " << c.slot;
  }
  EXPECT_EQ(p.samek, (std::array<int32_t, 4>{1, 1, 1, 1}));
}

TEST(EngineDefaults, SlotNamesArePaddedToNineCharacters) {
  init_iount();
  const Analysis& a = the_analysis();
  struct Case {
    int slot;
    const char* name;
  };
  // A two-digit number uses up a blank of the padding, so the length stays nine. The LnK blocks
  // are 50 slots long from 101 on: slot 162 is the twelfth of the second block, LnK3(12), and 300
  // is the last of the fourth.
  for (const Case& c : std::initializer_list<Case>{{1, "deltaY1  "},
                                                   {12, "deltaY12 "},
                                                   {50, "deltaY50 "},
                                                   {51, " Ln A1   "},
                                                   {62, " Ln A12  "},
                                                   {101, "LnK2(1)  "},
                                                   {112, "LnK2(12) "},
                                                   {162, "LnK3(12) "},
                                                   {300, "LnK5(50) "},
                                                   {301, " sigma1  "},
                                                   {302, "   N2    "},
                                                   {305, "   N5    "},
                                                   {306, "   B     "},
                                                   {307, "         "},
                                                   {400, "         "}}) {
    EXPECT_EQ(a.params.param_names(c.slot).full(), c.name) << "slot " << c.slot;
  }
}

TEST(EngineDefaults, FactorsAndOptions) {
  // Turned on before start-up, so that finding it off later shows a reset and not just an
  // untouched initial value.
  int32_t on = -1;
  set_fflag(&on);
  init_iount();
  // The buffers start at zero, so the ones compared below must have been written by the engine.
  std::vector<double> sf(TOLV_SET_TABLE, 0.0), cf(TOLV_SET_TABLE, 0.0);
  get_scfactors(sf.data(), cf.data());
  EXPECT_EQ(sf, std::vector<double>(TOLV_SET_TABLE, 1.0));
  EXPECT_EQ(cf, std::vector<double>(TOLV_SET_TABLE, 1.0));

  std::vector<double> lo(TOLV_SET_TABLE), hi(TOLV_SET_TABLE);
  get_lowhi(lo.data(), hi.data());
  // Limits this wide leave ordinary data unrestricted until the program sends its own.
  EXPECT_EQ(lo, std::vector<double>(TOLV_SET_TABLE, -1e31));
  EXPECT_EQ(hi, std::vector<double>(TOLV_SET_TABLE, 1e31));

  const Analysis& a = the_analysis();
  EXPECT_FALSE(a.options.full_output) << "init_iount resets full output";
  EXPECT_FALSE(a.sets.ref_positions_done);
  EXPECT_TRUE(a.options.discard_plots);
  EXPECT_EQ(a.files.nds, 0);
  EXPECT_EQ(a.points.fit_first_point, 1);
  EXPECT_EQ(a.model.sig2mw, 1.0);
}

TEST(EngineDefaults, InitModelReturnsTheLayoutInOrder) {
  int32_t maxds = 0, maxp = 0, npds = 0, ngen = 0;
  init_model(&maxds, &maxp, &npds, &ngen);
  // The numbers fit together: 50 sets times 6 parameters per set, plus 6 general ones, gives the
  // 306 slots that have names.
  EXPECT_EQ(std::to_array({maxds, maxp, npds, ngen}), (std::array<int32_t, 4>{50, 306, 6, 6}));
}

TEST(EngineDefaults, OutputFileNameIsKeptWholeAndNothingIsWritten) {
  ScratchDir dir;
  init_iount();
  NameField field = name_field(dir.file("log.txt").string());
  // With its last character in use, the field has no room for a terminator. The name must be taken
  // by length, or this character would be lost.
  field[TOLV_NAME_LEN - 1] = 'x';  // a name filling the field to its last character
  init_namwr(field.data());
  EXPECT_EQ(the_analysis().files.out_name.full(), std::string(field.begin(), field.end()));
  // Storing the name must not create the file; that waits for the first group of writes.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(EngineDefaults, FlagsTakeAnyNonZeroValueAsTrue) {
  struct Case {
    int32_t sent;
    bool expected;
  };
  // The cases switch from false to true once and then stay true, with -1 and 7 checked because
  // callers may send true as something other than 1.
  for (const Case& c : std::initializer_list<Case>{{0, false}, {1, true}, {-1, true}, {7, true}}) {
    int32_t f = c.sent;
    set_fflag(&f);
    EXPECT_EQ(the_analysis().options.full_output, c.expected) << c.sent;
    set_isrms(&f);
    EXPECT_EQ(the_analysis().fit.fit_done, c.expected) << c.sent;
  }
}

TEST(EngineDefaults, StatisticChoiceSurvivesStartUp) {
  // The program sends its error-statistics mode before it starts the engine.
  int32_t two = 2;
  set_istat(&two);
  init_iount();
  EXPECT_EQ(the_analysis().fit.istat, 2);
  // A second value shows that the choice can still be changed after start-up and that the 2 was
  // not fixed.
  int32_t one = 1;
  set_istat(&one);
  EXPECT_EQ(the_analysis().fit.istat, 1);
}

}  // namespace
}  // namespace tolv::test
