// Reading saves: an object of many members (a hand-edited or hostile file) must cost time
// linear in its size, as a list of many scenarios does.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/json/json.hpp"

namespace {

std::string object_of_members(std::int64_t members) {
    std::string text = "{\"gamesConfig\":[]";
    for (std::int64_t i = 0; i < members; ++i) text += ",\"m" + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

void BM_JsonObjectOfManyMembers(benchmark::State& state) {
    const std::string text = object_of_members(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(engine::parse_json(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonObjectOfManyMembers)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
