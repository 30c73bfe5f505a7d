#include "files/file_handle.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace GAME {

int OpenFileHandle(int* handle, int /*permission*/, const char* name, int mode) {
    int flags = O_RDONLY;
    if (mode == kOpenCreate)
        flags = O_RDWR | O_CREAT | O_TRUNC;
    else if (mode == kOpenReadWrite)
        flags = O_RDWR;
    const int fd = ::open(name, flags | O_CLOEXEC, S_IRUSR | S_IWUSR);
    *handle = fd >= 0 ? fd : 0;
    return fd >= 0 ? 1 : 0;
}

void CloseFileHandle(int handle) {
    if (handle > 0)
        ::close(handle);
}

namespace {

template <class CALL>
std::int64_t Transfer(std::int64_t length, CALL call) {
    std::int64_t done = 0;
    while (done < length) {
        const ssize_t n = call(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

}  // namespace

std::int64_t ReadAt(int handle, std::int64_t offset, void* buffer, std::int64_t length) {
    return Transfer(length, [&](std::int64_t done) {
        return ::pread(handle, static_cast<char*>(buffer) + done, static_cast<size_t>(length - done),
                       static_cast<off_t>(offset + done));
    });
}

std::int64_t WriteAt(int handle, std::int64_t offset, const void* buffer, std::int64_t length) {
    return Transfer(length, [&](std::int64_t done) {
        return ::pwrite(handle, static_cast<const char*>(buffer) + done, static_cast<size_t>(length - done),
                        static_cast<off_t>(offset + done));
    });
}

std::int64_t FileSize(int handle) {
    struct stat status {};
    return ::fstat(handle, &status) == 0 ? static_cast<std::int64_t>(status.st_size) : -1;
}

int SetFileSize(int handle, std::int64_t size) {
    return ::ftruncate(handle, static_cast<off_t>(size)) == 0 ? 1 : 0;
}

int CommitFile(int handle) {
    return ::fsync(handle) == 0 ? 1 : 0;
}

const unsigned char* MapFile(int handle, std::int64_t size) {
    void* bytes = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, handle, 0);
    return bytes != MAP_FAILED ? static_cast<const unsigned char*>(bytes) : nullptr;
}

void UnmapFile(const unsigned char* bytes, std::int64_t size) {
    if (bytes != nullptr)
        ::munmap(const_cast<unsigned char*>(bytes), static_cast<size_t>(size));
}

}  // namespace GAME
