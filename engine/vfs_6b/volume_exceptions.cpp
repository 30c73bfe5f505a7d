/*
 * Turns printf-style arguments into one message string and raises it as one of two volume
 * exception types, with a fixed library name as source.
 */
#include "vfs_6b/volume_exceptions.h"

#include <cstdarg>

#include "vfs/exceptions.h"

namespace VFS6B {

namespace {

constexpr const char SOURCE[] = "CoreDLL\\VFS6B";

}  // namespace

void RaiseVolumeSignature(const char* format, ...) {
    va_list args;
    va_start(args, format);
    CORE::STRING text = VFS::FormatMessageV(format, args);
    // The raise does not return, so the argument list must be closed before it.
    va_end(args);
    VFS::RaiseAt<VolumeSignatureException>(SOURCE, __LINE__, text);
}

void RaiseClusterTable(const char* format, ...) {
    va_list args;
    va_start(args, format);
    CORE::STRING text = VFS::FormatMessageV(format, args);
    va_end(args);
    VFS::RaiseAt<ClusterTableSignatureException>(SOURCE, __LINE__, text);
}

}  // namespace VFS6B
