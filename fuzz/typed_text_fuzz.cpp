// Typed-value text files: the input read as a logical-font file and as a
// Windows-font description (the fatal error of a malformed line raises
// instead, so the run goes on). What reads must print, read back and print
// the same text again.

#include <cstdlib>
#include <string>

#include "base/types/logical_font.h"
#include "base/types/type_info.h"
#include "fuzz_engine.h"

namespace {

CORE::STRING Printed(const OTI::TYPEINFO& type, const void* value) {
    CORE::STRING text;
    type.ToText(text, value, "");
    return text;
}

// Reads the text into a fresh value; false when it was refused.
bool Read(const OTI::TYPEINFO& type, const CORE::STRING& text, CORE::STRING& printed) {
    void* value = type.New();
    bool read = true;
    try {
        type.ParseObjectText(value, text);
        printed = Printed(type, value);
    } catch (const FUZZ::FATAL_ERROR_RAISED&) {
        read = false;
    }
    type.DeleteValue(value);
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    // A text file ends at its first zero byte, as the reader's callers see it.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CORE::STRING text(bytes.c_str());
    const FUZZ::FATAL_ERRORS_RAISE fatalErrorsRaise;
    for (std::uint32_t id : {kOlogfontTypeId, kWindowsFont1TypeId}) {
        const OTI::TYPEINFO* type = OTI::FindType(id);
        CORE::STRING printed;
        if (!Read(*type, text, printed))
            continue;
        CORE::STRING again;
        if (!Read(*type, printed, again) || !(again == printed))
            std::abort();  // the printed form must read back as it was
    }
    return 0;
}
