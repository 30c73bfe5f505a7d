// A key-scheme file of one context: read against small defaults, written
// again and that file read once more; what comes back must be the same
// layout, within its 512 bindings, without keyless or unknown commands.

#include <cstdlib>
#include <string>

#include "controls/layouts/layout_files.h"
#include "fuzz_engine.h"

namespace {

using namespace GAME::KEYBOARD_LAYOUT;

const KEY_RECORD kDefaults[] = {MakeRecord(30, 1), MakeRecord(48, 1), MakeRecord(46 | 29u << 8, 2),
                                MakeRecord(32, 3), KEY_RECORD{}};

void Check(const KEY_RECORD* layout) {
    const int count = CountRecords(layout);
    if (count > kMaxBindings || layout[count].command >= 0)
        std::abort();
    for (int i = 0; i < count; ++i)
        if (ChordOf(layout[i]) == 0 || layout[i].command < 1 || layout[i].command > 3)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KEY_RECORD layout[kLayoutRecords];
    bool rewrite = false;
    if (!ParseLayoutFile(data, size, layout, kDefaults, rewrite))
        return 0;
    Check(layout);
    const std::string again = LayoutFileBytes(layout, kDefaults, 165);
    KEY_RECORD reread[kLayoutRecords];
    if (!ParseLayoutFile(again.data(), again.size(), reread, kDefaults, rewrite) || rewrite)
        std::abort();
    Check(reread);
    if (LayoutFileBytes(reread, kDefaults, 165) != again)
        std::abort();
    return 0;
}
