// Decoding a 1024 x 1024 DXT5 texture and building its mipmap chain: the
// work the texture loader does for an OX file that stores only S3TC data.
// Peers: a plain block-by-block DXT5 decoder and a plain 2 x 2 box filter,
// each writing into a reused buffer as the engine does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "bench_engine.h"
#include "bitmaps/mipmaps.h"
#include "bitmaps/s3tc.h"
#include "core/bench/bench_compare.h"

namespace {

using BITMAPS_BENCH::StartEngineOnce;

constexpr int kSize = 1024;

// Any 16 bytes form a decodable DXT5 block, so random bytes serve as a texture, and the fixed seed
// repeats them in each run. 1024 x 1024 pixels make 65,536 blocks of 4 x 4, or 1,048,576 bytes.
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

// ---- peers ----------------------------------------------------------------

std::uint32_t Expand565(unsigned c) {
    const unsigned r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    // The top bits of each channel are repeated in its low bits, so that the full range is
    // reached: red 31 becomes 248 | 7 = 255, and 0 stays 0. The alpha byte is left 0 for the
    // caller to fill.
    return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

// Blends two colours channel by channel with weights wx and wy out of total, rounding down: 255
// and 0 with weights 2 and 1 of 3 give 170. The loop stops before bit 24, so alpha stays 0 and can
// be ORed in later.
std::uint32_t Mix(std::uint32_t x, std::uint32_t y, unsigned wx, unsigned wy, unsigned total) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned cx = (x >> shift) & 255, cy = (y >> shift) & 255;
        out |= ((cx * wx + cy * wy) / total) << shift;
    }
    return out;
}

// DXT5 to 32-bit A8R8G8B8, one 4 x 4 block at a time.
void PlainDecodeDxt5(const unsigned char* source, int width, int height, std::vector<std::uint32_t>& out) {
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int by = 0; by < height; by += 4) {
        // Width and height must be multiples of 4, since each step uses up 16 source bytes and
        // writes a whole block of 16 pixels.
        for (int bx = 0; bx < width; bx += 4, source += 16) {
            unsigned alphas[8] = {source[0], source[1]};
            for (int i = 2; i < 8; ++i) {
                // With the first alpha greater, six values lie between the two: 255 and 0 give (6
                // * 255 + 0) / 7 = 218 at i = 2. Otherwise four do, and entries 6 and 7 are fixed
                // at 0 and 255.
                alphas[i] = alphas[0] > alphas[1] ? ((8 - i) * alphas[0] + (i - 1) * alphas[1]) / 7
                                                  : (i < 6 ? ((6 - i) * alphas[0] + (i - 1) * alphas[1]) / 5
                                                           : (i == 6 ? 0 : 255));
            }
            std::uint64_t alphaBits = 0;
            // Joins six bytes, lowest first, into 48 bits: sixteen 3-bit indices with pixel 0 in
            // the lowest bits.
            for (int i = 0; i < 6; ++i) alphaBits |= std::uint64_t{source[2 + i]} << (8 * i);
            const std::uint32_t c0 = Expand565(source[8] | source[9] << 8);
            const std::uint32_t c1 = Expand565(source[10] | source[11] << 8);
            // A DXT5 colour block is read with four colours whatever the order of c0 and c1, so
            // they are not compared as DXT1 would need.
            const std::uint32_t colors[4] = {c0, c1, Mix(c0, c1, 2, 1, 3), Mix(c0, c1, 1, 2, 3)};
            const std::uint32_t colorBits =
                source[12] | source[13] << 8 | source[14] << 16 | std::uint32_t{source[15]} << 24;
            for (int i = 0; i < 16; ++i) {
                // Pixel 6, for example, is row 1, column 2 of the block; its alpha index lies in
                // bits 18-20 and its colour index in bits 12-13.
                const std::uint32_t alpha = alphas[(alphaBits >> (3 * i)) & 7];
                out[static_cast<std::size_t>(by + i / 4) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(bx + i % 4)] = alpha << 24 | colors[(colorBits >> (2 * i)) & 3];
            }
        }
    }
}

// Every level from the one above by a 2 x 2 box filter, down to 1 x 1.
void PlainMipChain(const std::uint32_t* top, int size, std::vector<std::uint32_t>& chain) {
    // Room for the whole chain is made before a pointer into it is taken, so the levels cannot
    // move later; size 1024 needs 1,398,101 pixels. The size must be a power of two, or a level
    // would not be exactly half as wide as its source.
    std::size_t total = 0;
    for (int s = size; s >= 1; s /= 2) total += static_cast<std::size_t>(s) * static_cast<std::size_t>(s);
    chain.resize(total);
    std::copy(top, top + static_cast<std::size_t>(size) * static_cast<std::size_t>(size), chain.begin());
    std::uint32_t* source = chain.data();
    for (int s = size / 2; s >= 1; s /= 2) {
        // The source level is 2s x 2s pixels, so the next one starts 4 * s * s pixels further on.
        std::uint32_t* level = source + static_cast<std::size_t>(s) * 4 * static_cast<std::size_t>(s);
        for (int y = 0; y < s; ++y) {
            for (int x = 0; x < s; ++x) {
                const std::uint32_t* row =
                    source + static_cast<std::size_t>(2 * y) * static_cast<std::size_t>(2 * s) + 2 * x;
                const std::uint32_t p[4] = {row[0], row[1], row[2 * s], row[2 * s + 1]};
                std::uint32_t out = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    // Starting at 2 rounds to the nearest value: 1, 2, 2 and 2 then sum to 9 and
                    // give 2, where plain division would give 1.
                    unsigned sum = 2;
                    for (std::uint32_t v : p) sum += (v >> shift) & 255;
                    out |= (sum / 4) << shift;
                }
                level[static_cast<std::size_t>(y) * static_cast<std::size_t>(s) +
                      static_cast<std::size_t>(x)] = out;
            }
        }
        source = level;
    }
}

void BM_DecodeDxt5(benchmark::State& state) {
    CORE::ARRAY<unsigned char> pixels;
    std::vector<std::uint32_t> peer;
    BENCH::Compare(
        state, [&] { Decode(pixels); },
        [&] {
            PlainDecodeDxt5(Dxt5Data().data(), kSize, kSize, peer);
            benchmark::DoNotOptimize(peer.data());
        });
    state.SetBytesProcessed(state.iterations() * kSize * kSize * 4);
    state.SetLabel("peer: plain DXT5 decoder");
}
BENCHMARK(BM_DecodeDxt5)->UseManualTime()->Unit(benchmark::kMillisecond);

// filter 0: packed averages; 1: float means. The chain reads the engine
// setting "fastmips", so the engine must be started.
void BM_MipChain(benchmark::State& state) {
    StartEngineOnce();
    CORE::ARRAY<unsigned char> pixels;
    // Decoded once, outside the compared lambdas, so that both sides filter the same pixels.
    Decode(pixels);
    CORE::ARRAY<std::uint32_t> chain;
    std::vector<std::uint32_t> peer;
    BENCH::Compare(
        state, [&] { BuildChain(pixels, chain, static_cast<int>(state.range(0))); },
        [&] {
            PlainMipChain(reinterpret_cast<const std::uint32_t*>(pixels.data()), kSize, peer);
            benchmark::DoNotOptimize(peer.data());
        });
    state.SetLabel("peer: plain 2x2 box filter");
}
BENCHMARK(BM_MipChain)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Within one iteration each side builds its chain from the pixels it has just decoded itself.
void BM_DecodeAndMipChain(benchmark::State& state) {
    StartEngineOnce();
    CORE::ARRAY<unsigned char> pixels;
    CORE::ARRAY<std::uint32_t> chain;
    std::vector<std::uint32_t> peerPixels, peerChain;
    BENCH::Compare(
        state,
        [&] {
            Decode(pixels);
            BuildChain(pixels, chain, 0);
        },
        [&] {
            PlainDecodeDxt5(Dxt5Data().data(), kSize, kSize, peerPixels);
            PlainMipChain(peerPixels.data(), kSize, peerChain);
            benchmark::DoNotOptimize(peerChain.data());
        });
    state.SetLabel("peer: plain decoder and box filter");
}
BENCHMARK(BM_DecodeAndMipChain)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
