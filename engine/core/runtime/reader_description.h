#pragma once

#include "core/text/strings.h"

namespace CORE {

// Description of the last image reader used, set by the image readers and
// emptied at shut-down.
STRING& LastImageReaderDescription();

}  // namespace CORE
