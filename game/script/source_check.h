#pragma once

// The service's compile step until the program has a script compiler: the
// source is read through the preprocessor and the lexer to its end (so a
// missing file or a preprocessor error is reported as such), and then the
// compile fails because no compiler is built in.

#include <string>

#include "script/script_image.h"

namespace SCRIPT {

bool CompileWithoutCompiler(const char* source, SCRIPT_IMAGE& image, std::string& error);

}  // namespace SCRIPT
