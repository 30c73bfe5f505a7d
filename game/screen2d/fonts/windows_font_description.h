#pragma once

// The described fonts: a description file (WINDOWS_FONT1) names, relative to
// its folder, the file holding the logical font (OLOGFONT); both are typed
// text. The logical font is turned into a TrueType text face.

#include <memory>
#include <string>

#include "base/types/logical_font.h"
#include "core/text/strings.h"
#include "platform/display/truetype_text.h"

namespace VFS {
class ISTREAM;
}

namespace GAME {

// The logical font as the text service takes it: the byte fields cut to a
// byte, the pitch-and-family byte and the face name of at most 30 characters.
struct LOGICAL_FONT {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charset = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName;
};

LOGICAL_FONT ToLogicalFont(const OLOGFONT& font);
// Weight 600 or more is bold; quality 3 is drawn without antialiasing.
// Escapement and orientation are not applied: text stays horizontal.
platform::TEXT_STYLE ToTextStyle(const LOGICAL_FONT& font);

// True when the name is a relative path that stays inside the folder it is
// joined to: not empty, no device ("!..."), drive (":") or root prefix and no
// ".." component.
bool IsNameInsideFolder(const char* name);
// The folder part of a path, up to and including its last separator.
CORE::STRING FolderOf(const CORE::STRING& path);

// Reads the whole file from the game's archives (the read file system) or
// else through the file system, or the rest of the stream; raises the file
// system's IO exception.
CORE::STRING ReadWholeText(const CORE::STRING& path);
CORE::STRING ReadWholeText(VFS::ISTREAM& stream);
// Parses the description text and reads the logical font it names from the
// folder; name is the description's name in messages.
OLOGFONT ParseFontDescription(const CORE::STRING& text, const CORE::STRING& folder, const CORE::STRING& name);
// Reads the description file and the logical font it names. A name that
// leaves the description's folder raises CORE::IOException.
OLOGFONT ReadFontDescription(const CORE::STRING& descriptionPath);

// Opens the face of the logical font; null when no face file exists.
std::unique_ptr<platform::TRUETYPE_TEXT> OpenDescribedFont(const OLOGFONT& font);

// Text of the program's code page in UTF-16.
std::u16string Widen(const char* text, int count = -1);

// Widths measured on the Windows 9x family lost a pixel there; the test
// never holds on this system, so widths stay as measured.
bool IsWindowsMe();
int AdjustMeasuredWidth(int width);

}  // namespace GAME
