/*
 * Wraps the parser in two entry points, one that lets SCRIPT_ERROR through and one that turns it
 * into false plus a text.
 */
#include "script/script_compiler.h"

#include "core/base/debug_log.h"
#include "script/script_parser.h"

namespace SCRIPT {

SCRIPT_IMAGE CompileScriptFile(const std::string& source) {
    COMPILE::PARSER parser(source);
    return parser.Compile();
}

bool CompileScript(const char* source, SCRIPT_IMAGE& image, std::string& error) {
    // Emptied first, so a failed compile leaves no earlier image behind.
    image = SCRIPT_IMAGE();
    try {
        image = CompileScriptFile(source);
    } catch (const SCRIPT_ERROR& failure) {
        error = failure.Describe();
        return false;
    }
    DebugLogPrintf(nullptr, "\n Compiling %s ... Ok \n", source);
    return true;
}

}  // namespace SCRIPT
