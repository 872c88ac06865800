// The information-matrix sums of one pass of case (b) (100 000 points, four
// fitted entries each) by each kernel the machine can run: what the vector
// kernels save over the two-lane baseline, apart from the model's cost.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "fit/block_products.h"

namespace {

using tolv::BlockColumns;
using tolv::kFitBlock;
using tolv::ProductsKernel;

constexpr int kPoints = 100000;
constexpr int kEntries = 4;

void BM_BlockProducts(benchmark::State& state, ProductsKernel kernel) {
  if (kernel == ProductsKernel::Avx2 && !__builtin_cpu_supports("avx2")) {
    state.SkipWithError("no AVX2 on this machine");
    return;
  }
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  BlockColumns columns;
  for (auto& column : columns.value)
    for (double& x : column) x = u(rng);
  std::vector<double> r(kFitBlock);
  for (double& x : r) x = u(rng);
  for (auto _ : state) {
    tolv::HeldGradient gradient{};
    tolv::HeldInfo info{};
    double squares = 0.0;
    for (int first = 0; first < kPoints; first += kFitBlock) {
      const int count = first + kFitBlock <= kPoints ? kFitBlock : kPoints - first;
      tolv::add_block_products(kernel, kEntries, columns, r.data(), count, gradient, info, squares);
    }
    benchmark::DoNotOptimize(gradient);
    benchmark::DoNotOptimize(info);
    benchmark::DoNotOptimize(squares);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

BENCHMARK_CAPTURE(BM_BlockProducts, baseline, ProductsKernel::Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BlockProducts, avx2, ProductsKernel::Avx2)->Unit(benchmark::kMicrosecond);

}  // namespace
