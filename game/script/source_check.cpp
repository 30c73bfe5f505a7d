/*
 * Lexes a whole script only to surface its first SCRIPT_ERROR, then returns false regardless, with
 * image already reset to empty on both paths.
 */
#include "script/source_check.h"

#include "script/script_lexer.h"

namespace SCRIPT {

bool CompileWithoutCompiler(const char* source, SCRIPT_IMAGE& image, std::string& error) {
    image = SCRIPT_IMAGE();
    try {
        SCRIPT_LEXER lexer(source);
        while (lexer.NextToken() != kEndOfInput) {
        }
    } catch (const SCRIPT_ERROR& failure) {
        error = failure.Describe();
        return false;
    }
    error = "0 : no script compiler is built into this program";
    return false;
}

}  // namespace SCRIPT
