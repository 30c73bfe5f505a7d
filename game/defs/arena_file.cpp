/*
 * Converts an arena definition to the bytes of its file and back. Write packs the record, has
 * Bytes build the whole file in memory and replaces the file on disk; Read loads the whole file
 * and leaves the head and form to FromBytes. Failed reads give a null record, with the reason
 * stored if the caller passed a place for it.
 */
#include "defs/arena_file.h"

#include <cstring>
#include <string>

#include "core/base/byte_order.h"
#include "files/efile.h"
#include "platform/storage/whole_files.h"

namespace ARENA_FILE {

namespace {

// Exactly 12 characters with no closing zero, so it must be copied and compared by length, not as
// a C string.
constexpr char kMark[12] = {'C', 'u', 's', 't', 'o', 'm', ' ', 'A', 'r', 'e', 'n', 'a'};

}  // namespace

CORE::ARRAY<std::uint8_t> Bytes(const GAME_DEF& definition) {
    CORE::ARRAY<std::uint8_t> bytes;
    bytes.AppendRange(reinterpret_cast<const std::uint8_t*>(kMark),
                      reinterpret_cast<const std::uint8_t*>(kMark) + 12);
    std::uint8_t version[4];
    CORE::StoreLE32(version, static_cast<std::uint32_t>(GAME_DEF::GetPackVersion()));
    bytes.AppendRange(version, version + 4);
    const CORE::ARRAY<std::uint8_t>& form = definition.Packed();
    bytes.AppendRange(form.data(), form.data() + form.Count());
    return bytes;
}

// The length test must come first: it guarantees the 16 head bytes that the mark and version tests
// read. A file of just 16 bytes passes them and hands over a form of length 0.
std::unique_ptr<GAME_DEF> FromBytes(const std::uint8_t* bytes, int length, RESULT* result) {
    RESULT outcome = kRead;
    std::unique_ptr<GAME_DEF> definition;
    if (length < kHeadSize || std::memcmp(bytes, kMark, 12) != 0 ||
        CORE::LoadLE32(bytes + 12) != static_cast<std::uint32_t>(GAME_DEF::GetPackVersion()))
        outcome = kWrongHead;
    else if (length > kLargestFile)
        outcome = kBadForm;
    else if (!(definition = GAME_DEF::SetFromPacked(bytes + kHeadSize, length - kHeadSize)))
        outcome = kBadForm;
    if (result != nullptr)
        *result = outcome;
    return definition;
}

bool Write(const char* path, GAME_DEF& definition) {
    // Bytes copies whatever Packed() holds, so packing has to come before it; this is why the
    // record is not const here.
    definition.Pack();
    const CORE::ARRAY<std::uint8_t> bytes = Bytes(definition);
    // Written aside, synced and switched, readable by the owner alone: the
    // form carries the arena's password.
    return platform::ReplaceWholeFile(path, bytes.data(), bytes.Count(), ".tmp", 0600);
}

std::unique_ptr<GAME_DEF> Read(const char* path, RESULT* result) {
    GAME::EFILE file(path, GAME::kOpenRead);
    const int size = file.GetSize();
    if (file.IsOpen() == 0 || size < 0) {
        if (result != nullptr)
            *result = kMissing;
        return nullptr;
    }
    // The size is checked before anything is read.
    if (size > kLargestFile) {
        if (result != nullptr)
            *result = kBadForm;
        return nullptr;
    }
    CORE::ARRAY<std::uint8_t> bytes;
    bytes.Resize(size);
    // A short read is refused here, so FromBytes does not see a buffer whose tail was not filled
    // from the file.
    if (file.Read(bytes.data(), size) != size) {
        if (result != nullptr)
            *result = kBadForm;
        return nullptr;
    }
    return FromBytes(bytes.data(), size, result);
}

}  // namespace ARENA_FILE
