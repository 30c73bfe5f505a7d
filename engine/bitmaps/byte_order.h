#pragma once

// Little-endian fields of the image files.

#include "core/system/byte_order.h"

namespace BITMAPIO {

using CORE::LoadLE16;
using CORE::LoadLE32;
using CORE::StoreLE16;
using CORE::StoreLE32;

}  // namespace BITMAPIO
