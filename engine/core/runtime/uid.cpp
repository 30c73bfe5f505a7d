/*
 * Makes random and all-zero identifiers; IsNull compares all 16 bytes with a fresh all-zero value.
 */
#include "core/runtime/uid.h"

#include "core/base/fatal_error.h"
#include "platform/system/uuid.h"

namespace CORE {

bool UID::IsNull() const {
    return *this == UID{};
}

UID CreateUid() {
    unsigned char bytes[16];
    // Answers 0 on success; any other value is the error number reported.
    if (int error = platform::CreateRandomUuid(bytes))
        FatalError("Cant create UID: %d\n", error);
    UID uid;
    for (int i = 0; i < 16; ++i) uid.bytes[i] = bytes[i];
    return uid;
}

UID CreateNullUid() {
    return UID{};
}

const UID& GetNullUid() {
    static const UID null = CreateNullUid();
    return null;
}

}  // namespace CORE
