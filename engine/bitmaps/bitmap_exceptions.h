#pragma once

#include "core/runtime/exception.h"

namespace BITMAPIO {

// No registered codec could read or write the file.
OXLIN_EXCEPTION_CLASS(UnknownBitmapFormat, CORE::Exception);
// A frame offers neither generic format (ITF_A8R8G8B8, ITF_X8R8G8B8).
OXLIN_EXCEPTION_CLASS(UnsupportedTextureInternalFormat, CORE::Exception);

}  // namespace BITMAPIO

// A codec found the file's content invalid or unsupported. Readers raise and
// catch it themselves (their Read then answers false); writers let it out.
OXLIN_EXCEPTION_CLASS(BmpLoadingException, CORE::Exception);
