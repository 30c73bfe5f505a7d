#include "scene/tracks/animation_controller.h"

#include "core/base/byte_order.h"
#include "vfs/exceptions.h"

namespace ANIMATION_KEYS {

void CheckKeyCount(VFS::ISTREAM& stream, int count, int keySize) {
    const long long left = static_cast<long long>(stream.GetSize()) - stream.Tell();
    if (count < 1 || static_cast<long long>(count) * keySize > left)
        VFS::RaiseIOError("%s: key count %d does not fit the %lld bytes left", stream.GetFullName().c_str(),
                          count, left);
}

HEADER ReadHeader(VFS::ISTREAM& stream, int keySize) {
    unsigned char bytes[6];
    stream.ReadExactly(bytes, sizeof bytes);
    HEADER header{MapTypeLetter(bytes[0]), MapTypeLetter(bytes[1]), CORE::LoadLEInt32(bytes + 2)};
    CheckKeyCount(stream, header.count, keySize);
    return header;
}

}  // namespace ANIMATION_KEYS
