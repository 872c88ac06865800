// The whole parameter vector going to the engine and coming back.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/support/engine_test_support.h"
#include "setup/parameter_existence.h"
#include "state/analysis.h"
#include "tolvcalc.h"

namespace tolv::test {
namespace {

// The tests send the whole parameter vector with its flags through set_params and compare what
// get_params returns and what the analysis holds. The vector is three planes of TOLV_SLOTS
// entries: values, lower limits, upper limits. Slot existence is kept separately in IXFER, which
// set_params must not touch.
TEST(ParameterExchange, RoundTripKeepsAllThreePlanesAndFlags) {
  init_iount();
  std::vector<double> pv(3 * TOLV_SLOTS);
  std::vector<int32_t> vary(TOLV_SLOTS);
  // Steps of 0.25 are exact in binary, so exact comparison works, and no two entries are equal.
  for (int i = 0; i < 3 * TOLV_SLOTS; ++i) pv[static_cast<std::size_t>(i)] = 0.25 * i - 17.0;
  for (int i = 0; i < TOLV_SLOTS; ++i) vary[static_cast<std::size_t>(i)] = (i % 3 == 0) ? -1 : i % 2;
  std::array<int32_t, 4> samek{-1, 0, 7, 0};
  set_params(pv.data(), vary.data(), samek.data());

  std::vector<double> pv_back(3 * TOLV_SLOTS, 99.0);
  std::vector<int32_t> vary_back(TOLV_SLOTS, 99);
  std::array<int32_t, 4> samek_back{9, 9, 9, 9};
  get_params(pv_back.data(), vary_back.data(), samek_back.data());
  EXPECT_EQ(pv_back, pv);
  EXPECT_EQ(vary_back, vary) << "fit flags come back as they were sent";
  // Unlike the fit flags, the shared-K flags come back as plain truth values: -1 and 7 both return
  // as 1.
  EXPECT_EQ(samek_back, (std::array<int32_t, 4>{1, 0, 1, 0}));

  const Analysis& a = the_analysis();
  EXPECT_EQ(a.params.param_values(1), -17.0);
  // Slot 1 of the second plane is entry 400, so its value is 83; the last entry, 1199, is 282.75.
  EXPECT_EQ(a.params.param_low(1), 0.25 * 400 - 17.0) << "lower limits are the second plane";
  EXPECT_EQ(a.params.param_high(400), 0.25 * 1199 - 17.0);
}

TEST(ParameterExchange, SetParamsLeavesSlotExistenceAsItWas) {
  init_iount();
  Analysis& a = the_analysis();
  a.files.nds = 2;
  set_ixfer(a);
  // Slot 102 is the second set's LnK2, which does not exist while K2 is shared, as it is after
  // start-up.
  ASSERT_EQ(a.params.IXFER(102), 0);

  std::vector<double> pv(3 * TOLV_SLOTS, 0.0);
  std::vector<int32_t> vary(TOLV_SLOTS, 0);
  std::array<int32_t, 4> samek{0, 0, 0, 0};
  set_params(pv.data(), vary.data(), samek.data());
  // K2 is now separate, which would give slot 102 a use, but existence stays at 0 until it is
  // rebuilt.
  EXPECT_FALSE(a.params.same_k(1));
  EXPECT_EQ(a.params.IXFER(102), 0) << "the next hand-over rebuilds it";
}

}  // namespace
}  // namespace tolv::test
