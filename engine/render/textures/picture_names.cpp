/*
 * Judges normalised picture names by their text alone, without touching the disk, and reports a
 * refused one with the same exception as a missing file.
 */
#include "render/textures/picture_names.h"

#include "vfs/exceptions.h"

namespace PICTURE_NAMES {

bool IsSafe(const CORE::STRING& name) {
    const char* text = name.c_str();
    // The second character is read only if the first is not the terminator, so an empty name
    // passes.
    if (text[0] == '\\' || text[0] == '!' || (text[0] != '\0' && text[1] == ':'))
        return false;
    // No ".." part between separators.
    for (const char* part = text; *part != '\0';) {
        const char* end = part;
        while (*end != '\0' && *end != '\\') ++end;
        // Only a part of exactly two dots is refused; "..b" passes.
        if (end - part == 2 && part[0] == '.' && part[1] == '.')
            return false;
        part = *end == '\0' ? end : end + 1;
    }
    return true;
}

void CheckNames(const CORE::STRING& colorName, const CORE::STRING& alphaName) {
    if (!IsSafe(colorName) || !IsSafe(alphaName))
        RaiseNotFound(colorName + " or " + alphaName + ": cant open file", 128);
}

void RaiseNotFound(const CORE::STRING& message, int line) {
    VFS::RaiseAt<VFS::FileNotFoundException>("EngineDLL\\TextureAnimation", line, message);
}

}  // namespace PICTURE_NAMES
