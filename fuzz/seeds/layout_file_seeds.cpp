// Seeds of the key-scheme file target: both versions, both line ends, keyless
// records, unknown commands, a cut record and a header without a line end.

#include "seeds.h"

namespace SEEDS {
namespace {

std::string Record(std::uint32_t chord, std::int32_t command) {
    std::string out;
    const auto word = static_cast<std::uint32_t>(command);
    for (std::uint32_t v : {chord, word})
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    return out;
}

}  // namespace

void WriteLayoutFileSeeds() {
    Save("layout_file", "v2", "ver2,ac=165\r\n" + Record(30, 1) + Record(0, 2) + Record(32, 3));
    Save("layout_file", "v1", "ver1,ac=165\n" + Record(205 | 29u << 8, 1) + Record(18, 77) + Record(46, 2));
    Save("layout_file", "cut", "ver2,ac=3\n" + Record(30, 3) + "abc");
    Save("layout_file", "negative", "ver2,ac=3\r\n" + Record(30, 1) + Record(48, -1) + Record(32, 2));
    Save("layout_file", "no_line_end", "ver2,ac=1" + Record(30, 1));
    Save("layout_file", "bad", "ver0,ac=5\r\n" + Record(30, 1));
}

}  // namespace SEEDS
