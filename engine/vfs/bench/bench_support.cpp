/*
 * Makes repeatable random bytes and times plain read() loops; throughput comes from the size the
 * caller passes, not from the bytes counted.
 */
#include "bench_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <random>

namespace VFS_BENCH {

std::string RandomBytes(int size, unsigned seed) {
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::mt19937 random(seed);
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

void ReportBytes(benchmark::State& state, int size) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * size);
}

void ReadDirect(benchmark::State& state, const std::string& path, int size) {
    const std::size_t chunk = static_cast<std::size_t>(state.range(0));
    std::vector<char> buffer(chunk);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        std::int64_t total = 0;
        // Zero, the end of the file, ends the loop by itself; an error is negative, which counts
        // as true, and so needs the break below.
        while (const ssize_t got = ::read(fd, buffer.data(), chunk)) {
            if (got < 0)
                break;
            total += got;
        }
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    ReportBytes(state, size);
}

}  // namespace VFS_BENCH
