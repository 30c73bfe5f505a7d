#pragma once

#include "core/runtime/exception.h"

namespace RENDER {

// Failures of the renderers' device work.
OXLIN_EXCEPTION_CLASS(RenderException, CORE::Exception);

}  // namespace RENDER
