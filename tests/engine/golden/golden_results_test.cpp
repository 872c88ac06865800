// The fit's results, byte for byte: for the benchmark analyses, the example
// scans (a fit that ends with the convergence-assumed warning), the output
// file, the deviations file and the fit-log lines of a whole fit command
// (first call, then the refit with confidence limits) are compared with
// texts recorded from the engine before its passes were made faster.  The
// clock is fixed, so the stamps are part of the comparison.
//
// Each expected file holds, per text, its size, line count and FNV-1a hash,
// then readable blocks (the limits table and, for the small cases, the whole
// fit log) that show where a change lies.  On a mismatch the texts as they
// came out are left in golden-actual/ of the test's build folder.
//
// With TOLV_GOLDEN_WRITE=<folder> the test writes the expected files there
// instead of comparing (from its one-thread runs).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_scenarios.h"
#include "engine/support/engine_test_support.h"
#include "fit/limit_search_threads.h"
#include "output/timestamp.h"
#include "tolvcalc.h"

namespace tolv::test {
namespace {

const std::filesystem::path kExpected =
    std::filesystem::path(TOLV_SOURCE_DIR) / "tests" / "engine" / "golden" / "expected";
const std::filesystem::path kExamples = std::filesystem::path(TOLV_SOURCE_DIR) / "examples";

LocalTime fixed_time() { return LocalTime{2026, 12, 21, 22, 30, 15, 120}; }

struct FitTexts {
  std::string output;
  std::string deviations;
  std::string fit_log;
};

// One setfit call as the program makes it; returns INTERRUPTED.
int32_t fit_call(bool first, bool errbars) {
  double prob = 95.0, dvar = 1e-6;
  int32_t idum = 1, f = first ? 1 : 0, e = errbars ? 1 : 0, interrupted = -5;
  setfit(&prob, &dvar, &idum, &f, &e, &interrupted);
  return interrupted;
}

// The engine's state is per process, so every case starts it afresh in a
// scratch folder of its own; every name is relative to that folder.
class GoldenFit {
 public:
  GoldenFit() {
    set_local_clock(&fixed_time);
    int32_t istat = 1;
    set_istat(&istat);
  }
  ~GoldenFit() { set_local_clock(nullptr); }

  // The fit command with error statistics: the fit, then the refit with
  // confidence limits, the deviations saved meanwhile.
  FitTexts fit_command() {
    list_.attach();
    NameField dev = name_field("devs.txt");
    int32_t on = -1;
    save_dev(&on, dev.data());
    EXPECT_EQ(fit_call(true, false), 0);
    EXPECT_EQ(fit_call(false, true), 0);
    int32_t off = 0;
    save_dev(&off, dev.data());
    std::string log;
    for (const std::string& l : list_.lines()) log += l + "\n";
    return {read_file(dir_.file("out.log")), read_file(dir_.file("devs.txt")), log};
  }

  const ScratchDir& dir() const { return dir_; }

 private:
  ScratchDir dir_;
  RecordingList list_{20};
};

FitTexts bench_case(const bench::Scenario& sc) {
  GoldenFit g;
  bench::Prepared p = bench::prepare(sc, "out.log");
  bench::hand_over(p, p.start);
  return g.fit_command();
}

// The example scans fitted as the README's first fit does it.
FitTexts examples_case() {
  GoldenFit g;
  init_iount();
  NameField out = name_field("out.log");
  init_namwr(out.data());
  PointTables t;
  const char* files[] = {"monomer_dimer_20k.dat", "monomer_dimer_25k.dat", "monomer_dimer_30k.dat"};
  int32_t ds = 0;
  for (const char* file : files) {
    std::filesystem::copy_file(kExamples / file, g.dir().file(file));
    NameField name = name_field(file);
    ++ds;
    getdatar(t.points.data(), t.sets.data(), &t.npts, &ds, name.data());
  }
  hand_over_loaded_sets(t, 3, {1.0, 1.5625, 2.25});
  std::vector<double> pv(3 * TOLV_SLOTS, 0.0);
  std::vector<int32_t> vary(TOLV_SLOTS, 0);
  int32_t samek[4];
  get_params(pv.data(), vary.data(), samek);
  for (int j = 0; j < 3; ++j) {
    pv[static_cast<std::size_t>(j)] = 0.0;
    pv[static_cast<std::size_t>(50 + j)] = -2.0;
    vary[static_cast<std::size_t>(j)] = 1;
    vary[static_cast<std::size_t>(50 + j)] = 1;
  }
  pv[300] = 0.7;
  pv[100] = 0.3;
  vary[300] = vary[100] = 1;
  set_params(pv.data(), vary.data(), samek);
  return g.fit_command();
}

uint64_t fnv1a(const std::string& s) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string summary_line(const char* what, const std::string& text) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s %zu %zu %016llx\n", what, text.size(), lines_of(text).size(),
                static_cast<unsigned long long>(fnv1a(text)));
  return buf;
}

// The output file's last table: the fitted values and their limits.
std::string limits_block(const std::string& output) {
  const std::vector<std::string> lines = lines_of(output);
  std::string block;
  bool in_table = false;
  for (const std::string& l : lines) {
    if (l == " FITTED PARAMETER VALUES AND CONFIDENCE LIMITS") in_table = true;
    if (in_table) block += l + "\n";
  }
  return block;
}

// What the expected file holds for TEXTS; WHOLE_LOG adds the whole fit log.
std::string expected_form(const FitTexts& texts, bool whole_log) {
  std::string s = summary_line("output", texts.output) +
                  summary_line("deviations", texts.deviations) +
                  summary_line("fit-log", texts.fit_log);
  s += "--- limits table of the output file\n" + limits_block(texts.output);
  if (whole_log) {
    s += "--- fit log, trailing blanks cut\n";
    for (const std::string& l : lines_of(texts.fit_log)) s += rtrim(l) + "\n";
  }
  return s;
}

void keep_actual(const std::string& name, const FitTexts& texts) {
  const std::filesystem::path dir = std::filesystem::current_path() / "golden-actual";
  std::filesystem::create_directories(dir);
  auto put = [&](const char* what, const std::string& text) {
    std::ofstream(dir / (name + "." + what), std::ios::binary) << text;
  };
  put("output", texts.output);
  put("deviations", texts.deviations);
  put("fit-log", texts.fit_log);
}

void compare_with_expected(const std::string& name, const FitTexts& texts, bool whole_log) {
  const std::string actual = expected_form(texts, whole_log);
  if (const char* out = std::getenv("TOLV_GOLDEN_WRITE")) {
    std::ofstream(std::filesystem::path(out) / (name + ".txt"), std::ios::binary) << actual;
    return;
  }
  const std::string expected = read_file(kExpected / (name + ".txt"));
  ASSERT_FALSE(expected.empty()) << "no expected file for " << name;
  if (actual == expected) return;
  keep_actual(name, texts);
  const std::vector<std::string> a = lines_of(actual), e = lines_of(expected);
  for (std::size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
    const std::string al = i < a.size() ? a[i] : "<none>";
    const std::string el = i < e.size() ? e[i] : "<none>";
    if (al != el) {
      ADD_FAILURE() << name << ": first difference in line " << i + 1 << " of the expected file\n"
                    << "expected: " << el << "\nactual:   " << al
                    << "\n(the texts are in golden-actual/)";
      return;
    }
  }
}

// Every case runs with the limit search on one thread and on several; one
// expected file serves both.
class GoldenResults : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { set_limit_search_threads(GetParam()); }
  void TearDown() override { set_limit_search_threads(0); }
  void check(const std::string& name, const FitTexts& texts, bool whole_log) {
    if (GetParam() != 1 && std::getenv("TOLV_GOLDEN_WRITE")) return;
    compare_with_expected(name, texts, whole_log);
  }
};

TEST_P(GoldenResults, CaseA) { check("case_a", bench_case(bench::kSmall), true); }
TEST_P(GoldenResults, CaseB) { check("case_b", bench_case(bench::kLarge), false); }
TEST_P(GoldenResults, CaseC) { check("case_c", bench_case(bench::kLargeSeparate), false); }

// The README's first fit ends with the convergence-assumed warning.
TEST_P(GoldenResults, ExampleScansEndingInConvergenceAssumed) {
  const FitTexts texts = examples_case();
  ASSERT_NE(texts.output.find(" CONVERGENCE ASSUMED BECAUSE FRACTIONAL CHANGE IN VARIANCE"),
            std::string::npos);
  check("examples", texts, true);
}

INSTANTIATE_TEST_SUITE_P(Threads, GoldenResults, ::testing::Values(1, 2, 5, 8, 15),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return std::to_string(i.param) + "_threads";
                         });

}  // namespace
}  // namespace tolv::test
