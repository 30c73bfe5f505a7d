#pragma once

// The format errors of 6B volumes.

#include "core/runtime/exception.h"

namespace VFS6B {

// The volume header, the MFT or the GSP is damaged or of an unknown format.
OXLIN_EXCEPTION_CLASS(VolumeSignatureException, CORE::IOException);
// The data-file header or the cluster table (FAT) is damaged.
OXLIN_EXCEPTION_CLASS(ClusterTableSignatureException, CORE::IOException);

// printf-style raisers (source "CoreDLL\VFS6B").
[[noreturn]] void RaiseVolumeSignature(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseClusterTable(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace VFS6B
