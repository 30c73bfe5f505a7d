/*
 * Converts a record to and from its 32 stored bytes: little-endian flags at offset 0, slot k at 4
 * + 4k, so slot 6 fills bytes 28 to 31.
 */
#include "vfs_6b/mft_record.h"

#include "core/base/byte_order.h"

namespace VFS6B {

void MFT_RECORD::ToBytes(unsigned char* out) const {
    CORE::StoreLE32(out, flags);
    for (int k = 0; k < SLOTS; ++k) CORE::StoreLEInt32(out + 4 + 4 * k, slot[k]);
}

MFT_RECORD MFT_RECORD::FromBytes(const unsigned char* bytes) {
    MFT_RECORD record;
    record.flags = CORE::LoadLE32(bytes);
    for (int k = 0; k < SLOTS; ++k) record.slot[k] = CORE::LoadLEInt32(bytes + 4 + 4 * k);
    return record;
}

}  // namespace VFS6B
