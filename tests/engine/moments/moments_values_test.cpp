// The moments file's numbers: the point moments against an independent
// computation from the model, the molecular-weight scaling by speed factors,
// and which points get a line.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/moments/analysis_builder.h"
#include "engine/support/engine_test_support.h"
#include "tolvcalc.h"

namespace tolv::test {
namespace {

constexpr int kSigma = 301, kN2 = 302, kB = 306;
int ln_a(int j) { return 50 + j; }
constexpr int kLnK2 = 101;

struct Block {
  int set = 0;
  std::vector<std::vector<double>> lines;  // the numbers of each point line
};

// The blocks of a moments or concentration file, read the way a reader of
// the file would: a caption, the dashes, then lines of numbers.
std::vector<Block> read_blocks(const std::filesystem::path& p) {
  std::vector<Block> blocks;
  const auto lines = read_lines(p);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("  Data set ", 0) == 0) {
      blocks.push_back(Block{std::stoi(lines[i].substr(11, 3)), {}});
      ++i;  // the dashes
      continue;
    }
    if (blocks.empty()) continue;
    std::istringstream in(lines[i]);
    std::vector<double> v;
    double x;
    while (in >> x) v.push_back(x);
    if (!v.empty() && in.eof()) blocks.back().lines.push_back(v);
  }
  return blocks;
}

std::string moments_to(const std::string& file, int32_t flag = -1, int32_t* result_out = nullptr) {
  NameField name = name_field(file);
  int32_t result = 99;
  moments(&flag, &result, name.data());
  if (result_out) *result_out = result;
  return file;
}

void expect_near_rel(double expected, double actual, double rel, const char* what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * rel) << what;
}

TEST(MomentsValues, MonomerDimerMatchesTheModelAndScalesMolecularWeightsBySpeed) {
  ScratchDir dir;
  start_engine(dir);
  RecordingList list;
  list.attach();

  const double sigma = 0.8, K2 = 50.0, sig2mw = 0.5;
  const std::vector<double> speed = {1.5, 3.0};  // set 1 not at 1, so its factor counts
  const std::vector<double> a0 = {0.1, 0.2};  // monomer at each set's first point
  std::vector<SetPoints> sets = {{"set1.dat", {}}, {"set2.dat", {}}};
  for (int k = 0; k < 8; ++k) {
    sets[0].points.emplace_back(6.0 + 0.1 * k, 0.5);
    sets[1].points.emplace_back(6.5 + 0.05 * k, 0.5);
  }
  hand_over(sets);
  check_init();
  put_speed_factors(speed);
  Params()
      .set(kSigma, sigma)
      .set(kN2, 2.0)
      .set(kLnK2, std::log(K2))
      .set(kB, 0.0)
      .set(ln_a(1), std::log(a0[0]))
      .set(ln_a(2), std::log(a0[1]))
      .send();
  double f = sig2mw;
  set_sig2mw(&f);

  int32_t result = 99;
  moments_to("mom.txt", -1, &result);
  EXPECT_EQ(result, 0);

  const auto blocks = read_blocks(dir.file("mom.txt"));
  ASSERT_EQ(blocks.size(), 2u);
  for (int j = 1; j <= 2; ++j) {
    const Block& b = blocks[static_cast<std::size_t>(j - 1)];
    EXPECT_EQ(b.set, j);
    ASSERT_EQ(b.lines.size(), 8u) << "every point differs enough to get a line";
    const double x0 = sets[static_cast<std::size_t>(j - 1)].points[0].first;
    const double sigma_j = sigma * speed[static_cast<std::size_t>(j - 1)];
    for (std::size_t k = 0; k < 8; ++k) {
      const std::vector<double>& v = b.lines[k];
      ASSERT_EQ(v.size(), 10u);
      const double xi = sets[static_cast<std::size_t>(j - 1)].points[k].first;
      // The model with B = 0: monomer c1 and dimer c2 = K2 c1^2.
      const double c1 = a0[static_cast<std::size_t>(j - 1)] * std::exp(sigma_j * (xi - x0));
      const double c2 = K2 * c1 * c1;
      const double C = c1 + c2;
      const double sN = sigma_j * C / (c1 + c2 / 2.0);
      const double sW = sigma_j * (c1 + 2.0 * c2) / C;
      const double sZ = sigma_j * (c1 + 4.0 * c2) / (c1 + 2.0 * c2);
      const double to_mw = speed[0] / (sig2mw * speed[static_cast<std::size_t>(j - 1)]);
      expect_near_rel(xi, v[0], 1e-4, "XI");
      expect_near_rel(C, v[1], 1e-4, "C");
      expect_near_rel(sN, v[2], 1e-3, "sigma_N");
      expect_near_rel(sW, v[3], 1e-3, "sigma_W");
      expect_near_rel(sZ, v[4], 1e-3, "sigma_Z");
      expect_near_rel(C, v[5], 1e-3, "C again");
      expect_near_rel(sW * C, v[6], 1e-3, "gradient");
      expect_near_rel(sN * to_mw, v[7], 1e-3, "M_N");
      expect_near_rel(sW * to_mw, v[8], 1e-3, "M_W");
      expect_near_rel(sZ * to_mw, v[9], 1e-3, "M_Z");
    }
  }
}

TEST(MomentsValues, PointsCloseToTheLastLineOrTooDiluteAreLeftOut) {
  ScratchDir dir;
  start_engine(dir);

  // Monomer only (the association constants keep their defaults), B = 0,
  // sigma 1: each point's total concentration is exactly the one listed.
  const std::vector<std::vector<double>> concs = {
      {0.0008, 0.0012, 0.0019, 0.0023, 0.0004, 0.0035},  // set 1
      {0.0040, 0.0052},  // set 2: starts afresh, though 0.0040 is near set 1's last line
      {0.0002, 0.0003},                                  // set 3: nothing passes
  };
  std::vector<SetPoints> sets;
  for (std::size_t j = 0; j < concs.size(); ++j) {
    SetPoints s{"s" + std::to_string(j + 1) + ".dat", {}};
    for (double c : concs[j])
      s.points.emplace_back(xi_for_monomer(c, 6.0, std::log(concs[j][0]), 1.0), c);
    sets.push_back(s);
  }
  hand_over(sets);
  check_init();
  Params p;
  p.set(kSigma, 1.0).set(kB, 0.0);
  for (int j = 1; j <= 3; ++j) p.set(ln_a(j), std::log(concs[static_cast<std::size_t>(j - 1)][0]));
  p.send();

  moments_to("mom.txt");
  const auto blocks = read_blocks(dir.file("mom.txt"));
  ASSERT_EQ(blocks.size(), 3u);
  const std::vector<std::vector<double>> written = {
      {0.0012, 0.0023, 0.0035},  // 0.0008 and 0.0019 too close, 0.0004 too dilute
      {0.0040, 0.0052},
      {},
  };
  for (std::size_t j = 0; j < 3; ++j) {
    EXPECT_EQ(blocks[j].set, static_cast<int>(j + 1));
    ASSERT_EQ(blocks[j].lines.size(), written[j].size()) << "set " << j + 1;
    for (std::size_t k = 0; k < written[j].size(); ++k)
      EXPECT_NEAR(blocks[j].lines[k][1], written[j][k], 1e-8) << "set " << j + 1 << " line " << k;
  }
}

TEST(MomentsValues, ConcentrationFileHasALineForEverySolvedPointAndItsSpecies) {
  ScratchDir dir;
  start_engine(dir);
  // The last point's monomer exponent passes 88: the model has no value
  // there, so it gets no line; dilute points still get theirs.
  SetPoints s{"one.dat", {{6.0, 0.0}, {6.5, 0.0}, {7.0, 0.0}, {6.0 + 200.0, 0.0}}};
  hand_over({s});
  check_init();
  const double K2 = 20.0, a = 1e-6;
  Params()
      .set(kSigma, 2.0)
      .set(kN2, 2.0)
      .set(kLnK2, std::log(K2))
      .set(kB, 0.0)
      .set(ln_a(1), std::log(a))
      .send();

  int32_t result = 99;
  moments_to("conc.txt", 0, &result);
  EXPECT_EQ(result, 0);
  const auto blocks = read_blocks(dir.file("conc.txt"));
  ASSERT_EQ(blocks.size(), 1u);
  ASSERT_EQ(blocks[0].lines.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    const std::vector<double>& v = blocks[0].lines[k];
    ASSERT_EQ(v.size(), 8u);
    const double c1 = a * std::exp(2.0 * (s.points[k].first - 6.0));
    const double c2 = K2 * c1 * c1;
    expect_near_rel(s.points[k].first, v[0], 1e-6, "XI");
    expect_near_rel(c1 + c2, v[1], 1e-7, "Ctot");
    EXPECT_EQ(v[2], 1.0);
    expect_near_rel(c1, v[3], 1e-4, "C1");
    expect_near_rel(c2, v[4], 1e-4, "C2");
    EXPECT_EQ(v[5], 0.0);
    EXPECT_EQ(v[6], 0.0);
    EXPECT_EQ(v[7], 0.0);
  }
}

}  // namespace
}  // namespace tolv::test
