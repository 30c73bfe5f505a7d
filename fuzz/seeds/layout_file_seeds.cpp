// Seeds of the key-scheme file target: both versions, both line ends, keyless
// records, unknown commands, a cut record and a header without a line end.

#include "controls/layouts/layout_files.h"
#include "seeds.h"

namespace SEEDS {

void WriteLayoutFileSeeds() {
    using GAME::KEYBOARD_LAYOUT::RecordBytes;
    Save("layout_file", "v2",
         "ver2,ac=165\r\n" + RecordBytes(30, 1) + RecordBytes(0, 2) + RecordBytes(32, 3));
    Save("layout_file", "v1",
         "ver1,ac=165\n" + RecordBytes(205 | 29u << 8, 1) + RecordBytes(18, 77) + RecordBytes(46, 2));
    Save("layout_file", "cut", "ver2,ac=3\n" + RecordBytes(30, 3) + "abc");
    Save("layout_file", "negative",
         "ver2,ac=3\r\n" + RecordBytes(30, 1) + RecordBytes(48, -1) + RecordBytes(32, 2));
    Save("layout_file", "no_line_end", "ver2,ac=1" + RecordBytes(30, 1));
    Save("layout_file", "bad", "ver0,ac=5\r\n" + RecordBytes(30, 1));
}

}  // namespace SEEDS
