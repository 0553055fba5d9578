// SPDX-License-Identifier: GPL-3.0-or-later
// The search for the folded text in one block of book pages as read from a file (128 KB, in the
// core's cache), with each set of instructions, beside copying the same block: how much the
// search adds to the read it follows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "records/folded_scan.h"
#include "records/record_types.h"
#include "tests/support/record_texts.h"

namespace {

using records::FoldedScan;

QByteArray BlockOfBookPages() {
  records::BookPage page;
  for (int r = 0; r < 10; ++r) {
    testing_support::SetCell(page, r, 0, QString::number(r + 1));
    testing_support::SetCell(page, r, 1, QStringLiteral("A-%1").arg(r));
    testing_support::SetCell(page, r, 2, QStringLiteral("1936"));
    testing_support::SetCell(page, r, 3, QStringLiteral("Čapek Karel"));
    testing_support::SetCell(page, r, 4, QStringLiteral("Válka s mloky, díl %1").arg(r));
  }
  return page.bytes().repeated((1 << 17) / page.bytes().size());
}

void BM_FoldedScanOfABlock(benchmark::State& state) {
  const auto sifting = FoldedScan::Sifting(state.range(0));
  if (sifting == FoldedScan::Sifting::Avx2 && !FoldedScan::processorHasAvx2()) {
    state.SkipWithError("no AVX2 here");
    return;
  }
  const QByteArray block = BlockOfBookPages();
  const records::TextMatcher matcher(u"Neruda");
  const FoldedScan scan(matcher, sifting);
  for (auto _ : state) benchmark::DoNotOptimize(scan.find(block.constData(), block.size(), 0));
  state.SetBytesProcessed(int64_t(state.iterations()) * block.size());
}
BENCHMARK(BM_FoldedScanOfABlock)
    ->ArgName("sifting")
    ->Arg(int(FoldedScan::Sifting::Avx2))
    ->Arg(int(FoldedScan::Sifting::Sse2))
    ->Arg(int(FoldedScan::Sifting::Bytewise));

void BM_CopyOfABlock(benchmark::State& state) {
  const QByteArray block = BlockOfBookPages();
  std::vector<char> copy(size_t(block.size()));
  for (auto _ : state) {
    std::memcpy(copy.data(), block.constData(), copy.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * block.size());
}
BENCHMARK(BM_CopyOfABlock);

}  // namespace
