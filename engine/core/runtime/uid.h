#pragma once

#include <cstdint>

namespace CORE {

// A 16-byte unique identifier (a UUID, stored as its bytes).
struct UID {
    std::uint8_t bytes[16] = {};

    bool IsNull() const;
    friend bool operator==(const UID&, const UID&) = default;
};

// A new random identifier. Failure of the system's random source is fatal
// ("Cant create UID: %d\n").
UID CreateUid();

// The all-zero identifier.
UID CreateNullUid();

// A static all-zero identifier.
const UID& GetNullUid();

}  // namespace CORE
