/*
 * Checks a script name byte by byte as unsigned values, so bytes from 128 up pass; as signed ones
 * they would be negative and count as control characters.
 */
#include "script/script_names.h"

namespace SCRIPT {

bool IsBareScriptName(const std::string& name) {
    if (name.empty() || name.size() > kMaxScriptNameLength || name[0] == '!')
        return false;
    if (name.find("..") != std::string::npos)
        return false;
    for (char character : name) {
        const unsigned char code = static_cast<unsigned char>(character);
        if (character == '/' || character == '\\' || character == ':' || code < 32 || code == 127)
            return false;
    }
    return true;
}

}  // namespace SCRIPT
