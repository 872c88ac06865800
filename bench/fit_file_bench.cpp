// Timings of the fit-file on its own: composing and saving a fit-file, and
// reading one back with every value checked.  The file has 50 data sets with
// the argument's number of del_pts keys each (999 is the most a data set can
// have), which makes the file large enough to show how the time grows with
// its size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "common/data_store.h"
#include "session/fit_file_format.h"
#include "session/fit_file_writer.h"

namespace {

using namespace tolv::front;

constexpr int kSets = 50;

// The sizes of the built-in model that a fit-file is read against.
Module1& sized_store() {
  reset_store();
  Module1& m = the_store();
  m.MaximumDS = kSets;
  m.ParamsPerDS = 6;
  m.GeneralParams = 6;
  return m;
}

FitFileState state_with_keys(int keys_per_set) {
  FitFileState s;
  s.own_path = QStringLiteral("/data/run/state.fit");
  s.saved_at = QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2));
  s.out_file = QStringLiteral("/data/run/out.log");
  s.maximum_ds = kSets;
  s.params_per_ds = 6;
  s.general_params = 6;
  for (int i = 1; i <= kSets; ++i) {
    FitFileSet f;
    f.name = QStringLiteral("/data/run/scan%1.dat").arg(i);
    f.speed_factor = 1.0 + i / 64.0;
    f.xi_low = 6.5;
    f.xi_high = 7.2;
    // The reader takes any four-digit numbers from 1: the same numbers over
    // and over fill every key.
    for (int n = 0; n < keys_per_set * kLeftOutPerKey; ++n) f.left_out.push_back(n % kLargestLeftOutNumber + 1);
    s.sets.push_back(std::move(f));
  }
  s.params.assign(static_cast<std::size_t>(kSets * 6 + 6), -1.25);
  s.common_k.assign(4, 0);
  return s;
}

void BM_WriteFitFile(benchmark::State& state) {
  const FitFileState s = state_with_keys(static_cast<int>(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("state.fit"));
  for (auto _ : state) {
    const std::optional<QString> failed = write_fit_file(path, fit_file_entries(s));
    if (failed) state.SkipWithError(failed->toStdString().c_str());
  }
  state.counters["bytes"] = static_cast<double>(QFile(path).size());
}

void BM_ReadFitFile(benchmark::State& state) {
  const FitFileState s = state_with_keys(static_cast<int>(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("state.fit"));
  if (write_fit_file(path, fit_file_entries(s))) {
    state.SkipWithError("the fit-file could not be written");
    return;
  }
  const Module1& m = sized_store();
  for (auto _ : state) {
    const auto read = read_fit_file(path, m);
    if (!std::holds_alternative<FitFileState>(read)) state.SkipWithError("the fit-file was refused");
    benchmark::DoNotOptimize(read);
  }
  state.counters["bytes"] = static_cast<double>(QFile(path).size());
}

}  // namespace

BENCHMARK(BM_WriteFitFile)->Arg(5)->Arg(20)->Arg(999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFitFile)->Arg(5)->Arg(20)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);
