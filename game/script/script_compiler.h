#pragma once

// The script compiler: one source file (with its includes and macros) in one
// pass to the image the virtual machine runs. The first error ends the
// compilation; it reports the file, line and column and the message, as
// "7 : syntax error in file F line L col C : message".

#include <string>

#include "script/script_image.h"

namespace SCRIPT {

// Compiles the named source; throws SCRIPT_ERROR on the first error.
SCRIPT_IMAGE CompileScriptFile(const std::string& source);
// The service's compile function: false with the error's line.
bool CompileScript(const char* source, SCRIPT_IMAGE& image, std::string& error);

}  // namespace SCRIPT
