// Reading JSON text for lumora-cli build: one object with N keys, by the guarded reader
// (expected linear in N) and, for comparison, by the library's own ordered parse (whose
// key lookup makes it grow with the square of N).

#include "cli/JsonText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace lumora::cli;

std::string ObjectWithKeys(std::int64_t keys)
{
    std::string text = "{";
    for (std::int64_t i = 0; i < keys; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

void BM_ParseJsonText(benchmark::State& state)
{
    const std::string text = ObjectWithKeys(state.range(0));
    for (auto _ : state) {
        TJson json = ParseJsonText(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseJsonText)->RangeMultiplier(4)->Range(5000, 1280000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LibraryOrderedParse(benchmark::State& state)
{
    const std::string text = ObjectWithKeys(state.range(0));
    for (auto _ : state) {
        TJson json = TJson::parse(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LibraryOrderedParse)->RangeMultiplier(2)->Range(5000, 40000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
