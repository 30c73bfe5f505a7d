// Decoding a 1024 x 1024 DXT5 texture and building its mipmap chain: the
// work the texture loader does for an OX file that stores only S3TC data.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench_engine.h"
#include "bitmaps/mipmaps.h"
#include "bitmaps/s3tc.h"

namespace {

using BITMAPS_BENCH::StartEngineOnce;

constexpr int kSize = 1024;

const std::vector<unsigned char>& Dxt5Data() {
    static const std::vector<unsigned char> data = [] {
        std::vector<unsigned char> bytes(static_cast<size_t>(S3TCDataSize(S3TC_KIND::DXT5, kSize, kSize)));
        std::mt19937 random(1234);
        for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(random());
        return bytes;
    }();
    return data;
}

// Output buffers are reused between iterations, so that the timings show the
// decoding and filtering rather than the first touch of fresh pages.
void Decode(CORE::ARRAY<unsigned char>& pixels) {
    const auto& data = Dxt5Data();
    DecodeS3TCToARGB(kSize, kSize, S3TC_DXT5_A8R8G8B8, data.data(), static_cast<int>(data.size()), pixels);
    benchmark::DoNotOptimize(pixels.data());
}

void BuildChain(const CORE::ARRAY<unsigned char>& pixels, CORE::ARRAY<std::uint32_t>& chain, int filter) {
    int levels = 0, width = 0, height = 0;
    BuildMipChain(kSize, kSize, BITMAPIO::PIXEL_BUFFER(pixels.begin(), pixels.end()), levels, width, height,
                  chain, filter);
    benchmark::DoNotOptimize(chain.data());
}

void BM_DecodeDxt5(benchmark::State& state) {
    CORE::ARRAY<unsigned char> pixels;
    for (auto _ : state) Decode(pixels);
    state.SetBytesProcessed(state.iterations() * kSize * kSize * 4);
}
BENCHMARK(BM_DecodeDxt5)->Unit(benchmark::kMillisecond);

// filter 0: packed averages; 1: float means. The chain reads the engine
// setting "fastmips", so the engine must be started.
void BM_MipChain(benchmark::State& state) {
    StartEngineOnce();
    CORE::ARRAY<unsigned char> pixels;
    Decode(pixels);
    CORE::ARRAY<std::uint32_t> chain;
    for (auto _ : state) BuildChain(pixels, chain, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_MipChain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DecodeAndMipChain(benchmark::State& state) {
    StartEngineOnce();
    CORE::ARRAY<unsigned char> pixels;
    CORE::ARRAY<std::uint32_t> chain;
    for (auto _ : state) {
        Decode(pixels);
        BuildChain(pixels, chain, 0);
    }
}
BENCHMARK(BM_DecodeAndMipChain)->Unit(benchmark::kMillisecond);

}  // namespace
