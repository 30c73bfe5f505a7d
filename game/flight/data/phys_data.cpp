/*
 * Reads little-endian fields out of a physics file's bytes and loads that file for a plane type.
 * PLN_PHYS_DATA is only a view: its pointer leads into the text buffer that PLN_PHYS_DATA_FILE
 * owns, so a copy of it is good until the next Load or Release. Each read passes through Holds,
 * and the signed and float reads are built on the unsigned ones. Load publishes the view only
 * after the name, the length and the numbers have passed.
 */
#include "flight/data/phys_data.h"

#include <bit>
#include <cstring>
#include <string>

#include "core/base/byte_order.h"
#include "files/fatal_report.h"
#include "files/text_buffer.h"

bool PLN_PHYS_DATA::Holds(std::int64_t offset, std::int64_t length) const {
    // The length is compared with what is left after the offset, so no sum can overflow. With size
    // 957 and offset 956, a length of 4 exceeds the 1 byte left.
    return bytes != nullptr && offset >= 0 && length >= 0 && offset <= static_cast<std::int64_t>(size) &&
           length <= static_cast<std::int64_t>(size) - offset;
}

std::int32_t PLN_PHYS_DATA::Int32(std::int64_t offset) const {
    return static_cast<std::int32_t>(Uint32(offset));
}
std::uint32_t PLN_PHYS_DATA::Uint32(std::int64_t offset) const {
    return Holds(offset, 4) ? CORE::LoadLE32(bytes + offset) : 0;
}
std::int16_t PLN_PHYS_DATA::Int16(std::int64_t offset) const {
    return static_cast<std::int16_t>(Uint16(offset));
}
std::uint16_t PLN_PHYS_DATA::Uint16(std::int64_t offset) const {
    return Holds(offset, 2) ? static_cast<std::uint16_t>(CORE::LoadLE16(bytes + offset)) : 0;
}
std::int8_t PLN_PHYS_DATA::Int8(std::int64_t offset) const {
    return static_cast<std::int8_t>(Uint8(offset));
}
std::uint8_t PLN_PHYS_DATA::Uint8(std::int64_t offset) const {
    return Holds(offset, 1) ? bytes[offset] : 0;
}
float PLN_PHYS_DATA::Float(std::int64_t offset) const {
    return std::bit_cast<float>(Uint32(offset));
}

bool IsPhysicsTypeName(const char* name) {
    if (name == nullptr)
        return false;
    std::size_t length = 0;
    for (; name[length] != '\0'; ++length) {
        const char c = name[length];
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        // The test runs at index 64 too, so 64 characters pass and a 65th is refused. Dots and
        // slashes are refused, so a name cannot lead to another folder.
        if (!plain || length >= 64)
            return false;
    }
    return length >= 1;
}

PLN_PHYS_DATA_FILE::PLN_PHYS_DATA_FILE() = default;

PLN_PHYS_DATA_FILE::~PLN_PHYS_DATA_FILE() {
    Release();
}

void PLN_PHYS_DATA_FILE::Load(const char* typeName) {
    Release();
    auto buffer = std::make_unique<GAME::TEXT_BUFFER>();
    // Only a plain type name becomes a path; any other is refused like a missing file.
    if (IsPhysicsTypeName(typeName))
        buffer->LoadFile((std::string("PLANES\\PHYS\\") + typeName + "_P.TXP").c_str(), 0);
    // The name is shown as far as it is printable and bounded.
    std::string shown;
    for (const char* c = typeName; c != nullptr && *c != '\0' && shown.size() < 64; ++c)
        shown += (*c >= 0x20 && *c < 0x7F) ? *c : '?';
    // The length has to be tested here, because FindBadPhysValue skips fields that lie past the
    // end.
    if (buffer->Data() == nullptr || buffer->Size() < PHYS_FIELD::kHeaderSize) {
        GAME::SetErrorPlace("PHYS\\Pln_fio", __LINE__, __DATE__);
        GAME::FatalError("Invalid physics data:%s", shown.c_str());
    }
    PLN_PHYS_DATA loaded;
    loaded.bytes = buffer->Data();
    loaded.size = static_cast<std::size_t>(buffer->Size());
    // A number no plane can have never reaches a flight model.
    const std::string bad = FindBadPhysValue(loaded);
    if (!bad.empty()) {
        GAME::SetErrorPlace("PHYS\\Pln_fio", __LINE__, __DATE__);
        GAME::FatalError("Invalid physics data:%s: %s", shown.c_str(), bad.c_str());
    }
    // Moving the pointer leaves the buffer object where it is, so the bytes in data_ stay valid.
    data_ = loaded;
    buffer_ = std::move(buffer);
}

// Both are cleared together, so Data() turns null when the bytes go.
void PLN_PHYS_DATA_FILE::Release() {
    buffer_.reset();
    data_ = PLN_PHYS_DATA{};
}
