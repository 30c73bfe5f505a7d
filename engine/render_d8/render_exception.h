#pragma once

#include "core/system/exception.h"

namespace RENDER {

// Failures of the renderers' device work.
OXLIN_EXCEPTION_CLASS(RenderException, CORE::Exception);

}  // namespace RENDER
