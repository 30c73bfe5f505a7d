// A cockpit description from arbitrary bytes: the 572-byte header and the
// two model names after it. A read outside the bytes is a finding; a read
// description names only relative names inside the data tree.

#include <cstdlib>
#include <string>
#include <vector>

#include "cockpit/cockpit_descr.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    // A copy of exactly the input's size, so a read past it is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    COCKPIT::COCKPIT_DESCR descr;
    std::string error;
    if (COCKPIT::ReadCockpitDescr(bytes.data(), bytes.size(), descr, error)) {
        if (!COCKPIT::IsSafeModelName(descr.detailedModel) ||
            (!descr.simpleModel.empty() && !COCKPIT::IsSafeModelName(descr.simpleModel)))
            std::abort();
    }
    return 0;
}
