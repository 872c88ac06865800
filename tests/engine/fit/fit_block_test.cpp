// The fit's two block evaluators against the model's rows of the points one
// by one, and the sums of a pass built block by block against the same rows
// added in point order.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/model/model_fixture.h"
#include "engine/support/point_model.h"
#include "fit/fit_block.h"
#include "fit/running_sums.h"
#include "model/model_exponents.h"
#include "model/point_derivatives.h"

namespace tolv::test {
namespace {

using FitBlockEval = ModelTest;

// The fit's block pass against the rows of the points one by one: every
// entry a fit can pick, over set 1's points, to the bit.
TEST_F(FitBlockEval, BlockColumnsHoldThePointsOwnRowEntries) {
  const ParamVector& p = a.params.param_values;
  const SetModel m = set_model(a, p, 1);
  RowPicks picks;
  picks.count = DerivativeRow::kMaxEntries;
  for (int e = 0; e < picks.count; ++e) picks.entry[static_cast<std::size_t>(e)] = (e * 5) % 12;  // any order
  double r[3];
  BlockColumns columns;
  DerivativeRow last;
  ASSERT_TRUE(evaluate_plain_block(a, m, 1, 1, 3, picks, r, columns, last));
  for (int ip = 1; ip <= 3; ++ip) {
    int32_t err = 0;
    double own_r = 0.0;
    point_residual(a, ip, p, own_r, err);
    DerivativeRow own;
    ASSERT_EQ(eval_model_derivs_row(a, p, err, ip, own), 1);
    EXPECT_EQ(r[ip - 1], own_r) << "point " << ip;
    for (int t = 0; t < picks.count; ++t)
      EXPECT_EQ(columns.value[static_cast<std::size_t>(t)][static_cast<std::size_t>(ip - 1)],
                own.value[static_cast<std::size_t>(picks.entry[static_cast<std::size_t>(t)])])
          << "point " << ip << " entry " << picks.entry[static_cast<std::size_t>(t)];
    if (ip == 3) {
      EXPECT_EQ(last.slot, own.slot);
      EXPECT_EQ(last.value, own.value);
    }
  }
  DerivativeRow slots;
  derivative_row_slots(a, 1, slots);
  EXPECT_EQ(slots.slot, last.slot);
  EXPECT_EQ(slots.count, last.count);
}

TEST_F(FitBlockEval, BlockColumnsRefuseABlockWithAPointWithoutRow) {
  // Point 2's exponent overflows; the block goes the point-by-point way.
  a.points.point_data(2).Xi = 60.0;
  RowPicks picks;
  picks.count = 1;
  double r[3];
  BlockColumns columns;
  DerivativeRow last;
  EXPECT_FALSE(evaluate_plain_block(a, set_model(a, a.params.param_values, 1), 1, 1, 3, picks, r, columns, last));
  a.points.point_data(2).Xi = 6.95;
  a.params.analytic_derivs = false;
  EXPECT_FALSE(evaluate_plain_block(a, set_model(a, a.params.param_values, 1), 1, 1, 3, picks, r, columns, last));
}

TEST_F(FitBlockEval, BlockRowsMarkOnlyThePointsWhoseDimerOverflows) {
  // Point 3 of set 1 has the largest monomer exponent; its dimer alone
  // passes the limit.
  ParamVector& p = a.params.param_values;
  double gamma1[3];
  for (int k = 0; k < 3; ++k) {
    const DataPoint& pt = a.points.point_data(k + 1);
    gamma1[k] = monomer_exponent(set_model(a, p, 1), pt.Xi, pt.Conc);
  }
  ASSERT_LT(gamma1[1], gamma1[2]);
  p(101) = kOverflowExponent - p(302) * (gamma1[1] + gamma1[2]) / 2;
  double r[3];
  bool fresh[3];
  DerivativeRow rows[3];
  evaluate_general_block(a, set_model(a, p, 1), 1, 1, 3, r, fresh, rows);
  for (int ip = 1; ip <= 3; ++ip) {
    int32_t err = 0;
    double own_r = 0.0;
    point_residual(a, ip, p, own_r, err);
    EXPECT_EQ(r[ip - 1], own_r) << "point " << ip;
    EXPECT_EQ(fresh[ip - 1], err == 0) << "point " << ip;
    DerivativeRow own;
    if (err == 0 && eval_model_derivs_row(a, p, err, ip, own) == 1) {
      EXPECT_EQ(rows[ip - 1].value, own.value) << "point " << ip;
    }
  }
  EXPECT_TRUE(fresh[0]);
  EXPECT_FALSE(fresh[2]);
}

// Point 2's exponent overflows, so set 1's block takes the general path;
// point 4 belongs to no working set and is a block of its own; point 5 is a
// plain block.  Each failed point adds the row of the last point that
// succeeded, as the point-by-point residual with its row leaves it.
TEST_F(FitBlockEval, SumsEqualThePointByPointRowsWithFailedPointsAddingTheLastGoodRow) {
  a.points.point_data(2).Xi = 60.0;
  a.points.point_set(4) = 0;
  const ParamVector& p = a.params.param_values;
  OneBased<int32_t, kSlots> position{};
  std::vector<int> fitted;
  for (int slot : {1, 2, 51, 52, 101, 151, 152, 201, 251, 301, 302, 303, 304, 305, 306}) {
    fitted.push_back(slot);
    position(slot) = static_cast<int32_t>(fitted.size());
  }

  SetModels models;
  build_set_models(a, p, models);
  ParamVector gradient{};
  auto info = std::make_unique<SlotMatrix>();
  DerivativeRow last_row;
  std::vector<double> residuals;
  std::vector<int> counts;
  {
    RunningSums sums(gradient, *info);
    FitBlocks blocks(a, models, position, last_row, sums);
    double r[kFitBlock];
    for (int i = 1; i <= 5;) {
      const int count = blocks.add_block(i, 5, r);
      counts.push_back(count);
      residuals.insert(residuals.end(), r, r + count);
      i += count;
    }
  }
  EXPECT_EQ(counts, (std::vector<int>{3, 1, 1}));

  ParamVector expected_gradient{};
  auto expected_info = std::make_unique<SlotMatrix>();
  ParamVector drow{};
  for (int ip = 1; ip <= 5; ++ip) {
    double r = 0.0;
    point_residual_derivs(a, a.params.vary_flags, r, drow, ip);
    EXPECT_EQ(residuals[static_cast<std::size_t>(ip - 1)], r) << "point " << ip;
    for (const int s : fitted) {
      expected_gradient(position(s)) += r * drow(s);
      for (const int t : fitted)
        if (position(t) >= position(s)) (*expected_info)(position(s), position(t)) += drow(s) * drow(t);
    }
  }
  const int nvar = static_cast<int>(fitted.size());
  for (int pa = 1; pa <= nvar; ++pa) {
    EXPECT_EQ(gradient(pa), expected_gradient(pa)) << "position " << pa;
    for (int pb = pa; pb <= nvar; ++pb)
      EXPECT_EQ((*info)(pa, pb), (*expected_info)(pa, pb)) << "positions " << pa << ", " << pb;
  }
}

}  // namespace
}  // namespace tolv::test
