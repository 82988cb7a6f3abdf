// What the glyph page costs a window's start-up: a full bake of both DejaVu styles against a
// read of the page kept in the cache file (the font files hashed for the key included).
#include "platform/font_atlas.h"
#include "platform/font_page_cache.h"
#include "platform/log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using platform::FontAtlas;

void BM_FontAtlasBake(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    FontAtlas::SetCacheFolder(std::string());
    for (auto _ : state) {
        if (!FontAtlas::Load({})) state.SkipWithError("fonts missing");
    }
    FontAtlas::SetCacheFolder(std::nullopt);
}
BENCHMARK(BM_FontAtlasBake)->Unit(benchmark::kMillisecond);

void BM_FontAtlasFromCache(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("quavelo-font-bench." + std::to_string(::getpid())))
                                   .string();
    FontAtlas::SetCacheFolder(folder);
    if (!FontAtlas::Load({})) state.SkipWithError("fonts missing"); // bakes and keeps the page
    for (auto _ : state) {
        if (!FontAtlas::Load({}) || FontAtlas::LastPageSource() != FontAtlas::PageSource::Cache)
            state.SkipWithError("kept page not read");
    }
    FontAtlas::SetCacheFolder(std::nullopt);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FontAtlasFromCache)->Unit(benchmark::kMillisecond);

} // namespace
