// varnok_bench's entry: Google Benchmark's own flags (--help lists them), plus --version, and an
// unknown flag refused with exit 2 as every Varnok program does.
#include <cstdio>
#include <string_view>

#include <benchmark/benchmark.h>

#include "platform/cli/CommandLine.hpp"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--version") {
      std::puts(varnok::cli::versionLine("varnok_bench").c_str());
      return 0;
    }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
