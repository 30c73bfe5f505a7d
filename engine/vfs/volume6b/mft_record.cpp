/*
 * Converts an MFT record to and from little-endian 32-bit words, flags first.
 */
#include "vfs/volume6b/mft_record.h"

#include "vfs/volume6b/le_bytes.h"

namespace VFS6B {

// out must have room for 4 + 4 * SLOTS bytes.
void MFT_RECORD::ToBytes(unsigned char* out) const {
    StoreU32(out, flags);
    for (int k = 0; k < SLOTS; ++k) StoreI32(out + 4 + 4 * k, slot[k]);
}

// Must mirror ToBytes offset for offset; slot values keep their sign.
MFT_RECORD MFT_RECORD::FromBytes(const unsigned char* bytes) {
    MFT_RECORD record;
    record.flags = LoadU32(bytes);
    for (int k = 0; k < SLOTS; ++k) record.slot[k] = LoadI32(bytes + 4 + 4 * k);
    return record;
}

}  // namespace VFS6B
