// Compressed files: writing through the compressing writer, and reading back
// the default way (decompressed into memory at open) and as a plain stream
// in pieces; the raw zlib routines beside them.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "vfs/open_flags.h"
#include "vfs/streams/compression.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace {

constexpr int DATA_SIZE = 16 << 20;
const char* const FILE_NAME = "!MEM\\bench\\compressed.bin";

// Text-like bytes: words from a small vocabulary, so deflate has work to do
// and the result is a few times smaller.
const std::string& Data() {
    static const std::string data = [] {
        static const char* const words[] = {"terrain ", "mesh ",      "texture ", "plane ",
                                            "0.125 ",   "\r\n",       "OBJECT ",  "{ ",
                                            "} ",       "wing_left ", "42 ",      "engine "};
        std::string text;
        text.reserve(DATA_SIZE + 16);
        std::uint32_t state = 7;
        while (text.size() < DATA_SIZE) {
            state = state * 1664525u + 1013904223u;
            text += words[(state >> 16) % (sizeof words / sizeof *words)];
        }
        text.resize(DATA_SIZE);
        return text;
    }();
    return data;
}

void WriteFile() {
    GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(FILE_NAME, VFS::CREATE_PATH | VFS::COMPRESSED);
    out->Write(Data().data(), DATA_SIZE);
    out->Close();
}

void BM_WriteCompressed(benchmark::State& state) {
    VFS_BENCH::StartEngine();
    for (auto _ : state) WriteFile();
    VFS_BENCH::ReportBytes(state, DATA_SIZE);
}
BENCHMARK(BM_WriteCompressed)->Unit(benchmark::kMillisecond);

// The default open: the whole file is decompressed into memory, then read.
void BM_ReadCompressedPreloaded(benchmark::State& state) {
    VFS_BENCH::StartEngine();
    WriteFile();
    std::vector<char> buffer(DATA_SIZE);
    for (auto _ : state) {
        GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream(FILE_NAME);
        benchmark::DoNotOptimize(in->Read(buffer.data(), DATA_SIZE));
    }
    VFS_BENCH::ReportBytes(state, DATA_SIZE);
}
BENCHMARK(BM_ReadCompressedPreloaded)->Unit(benchmark::kMillisecond);

// A plain-stream open read in pieces: decompression as the reads come.
void BM_ReadCompressedInPieces(benchmark::State& state) {
    VFS_BENCH::StartEngine();
    WriteFile();
    const int chunk = static_cast<int>(state.range(0));
    std::vector<char> buffer(chunk);
    for (auto _ : state) {
        GCPTR<VFS::ISTREAM> in = VFS::GetRoot()->OpenInputStream(FILE_NAME, VFS::PLAIN_STREAM);
        int total = 0;
        while (const int got = in->Read(buffer.data(), chunk)) total += got;
        benchmark::DoNotOptimize(total);
    }
    VFS_BENCH::ReportBytes(state, DATA_SIZE);
}
BENCHMARK(BM_ReadCompressedInPieces)->Arg(4 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond);

// The one-shot routine on the same data, for comparison.
void BM_DecompressOneShot(benchmark::State& state) {
    std::string packed(static_cast<size_t>(ZLIB::CompressBound(DATA_SIZE)), '\0');
    packed.resize(static_cast<size_t>(
        ZLIB::Compress(packed.data(), static_cast<int>(packed.size()), Data().data(), DATA_SIZE)));
    std::vector<char> buffer(DATA_SIZE);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ZLIB::Decompress(buffer.data(), DATA_SIZE, packed.data(), static_cast<int>(packed.size())));
    VFS_BENCH::ReportBytes(state, DATA_SIZE);
}
BENCHMARK(BM_DecompressOneShot)->Unit(benchmark::kMillisecond);

}  // namespace
