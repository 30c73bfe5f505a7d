// Walking deep paths: a file opened below n components of ".\" through the
// root and "!MEM", n swept so that a cost above linear shows; the peer is
// std::filesystem's lexical normalisation of the same path.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_support.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace {

std::string DeepPath(int levels) {
    std::string path = "!MEM\\bench";
    for (int i = 0; i < levels; ++i) path += "\\.";
    return path + "\\deep.bin";
}

void BM_OpenDeepPath(benchmark::State& state) {
    VFS_BENCH::StartEngine();
    VFS::OpenOutputStream("!MEM\\bench\\deep.bin", VFS::CREATE_PATH)->Close();
    const CORE::STRING path(DeepPath(static_cast<int>(state.range(0))).c_str());
    for (auto _ : state) benchmark::DoNotOptimize(VFS::OpenFile(path, 0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenDeepPath)->Arg(500)->Arg(2000)->Arg(8000)->Arg(16000)->Complexity();

void BM_PeerLexicallyNormal(benchmark::State& state) {
    std::string path = DeepPath(static_cast<int>(state.range(0)));
    for (char& ch : path) ch = ch == '\\' ? '/' : ch;
    const std::filesystem::path peer(path);
    for (auto _ : state) benchmark::DoNotOptimize(peer.lexically_normal());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PeerLexicallyNormal)->Arg(500)->Arg(2000)->Arg(8000)->Arg(16000)->Complexity();

}  // namespace
