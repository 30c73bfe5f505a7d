/*
 * Builds a UUID from 16 random bytes, overwriting the six bits that mark version and variant.
 * FillRandom asks getrandom() first and turns to /dev/urandom where the kernel lacks that call.
 * Errors travel up as errno values, and the array may then be partly filled.
 */
#include "platform/system/uuid.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace platform {

namespace {

int ReadDevUrandom(unsigned char* bytes, size_t size) {
    int file = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return errno;
    while (size > 0) {
        ssize_t got = ::read(file, bytes, size);
        if (got <= 0) {
            if (got < 0 && errno == EINTR)
                continue;
            // End of file sets no errno, so EIO stands for it.
            int error = got < 0 ? errno : EIO;
            ::close(file);
            return error;
        }
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    ::close(file);
    return 0;
}

int FillRandom(unsigned char* bytes, size_t size) {
    while (size > 0) {
        ssize_t got = ::getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // bytes and size have already moved past what was filled, so the fallback supplies
            // just the remainder.
            if (errno == ENOSYS)
                return ReadDevUrandom(bytes, size);
            return errno;
        }
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return 0;
}

}  // namespace

int CreateRandomUuid(unsigned char (&bytes)[16]) {
    if (int error = FillRandom(bytes, sizeof bytes))
        return error;
    // The low four bits stay random: 0xAB becomes 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    // The low six bits stay random: 0xFF becomes 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    return 0;
}

}  // namespace platform
