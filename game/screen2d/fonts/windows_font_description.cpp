/*
 * Reads a font description in two steps and turns the result into an open TrueType face. The
 * description text names a second file, and that name is checked before it is joined to the
 * description's folder; the second file's text is parsed into the logical font. The logical font
 * is then narrowed to byte fields, reduced to a text style and handed to the text service. Further
 * helpers widen text to UTF-16 and adjust measured widths.
 */
#include "screen2d/fonts/windows_font_description.h"

#include <algorithm>
#include <vector>

#include "base/types/type_info.h"
#include "core/runtime/exception.h"
#include "files/read_file_system.h"
#include "platform/system/codepage.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace GAME {

namespace {

constexpr std::size_t kMaxFaceName = 30;
constexpr int kBoldWeight = 600;
constexpr std::uint8_t kNonAntialiased = 3;

// Shared by the name check and the folder cut, so both split a path at the same places; '$' counts
// as well as the two slashes.
bool IsSeparator(char c) {
    return c == '\\' || c == '/' || c == '$';
}

// The type id must be registered and must describe T, since the type found fills value in place.
template <class T>
T Parse(std::uint32_t typeId, const CORE::STRING& text) {
    T value{};
    OTI::FindType(typeId)->ParseObjectText(&value, text);
    return value;
}

}  // namespace

LOGICAL_FONT ToLogicalFont(const OLOGFONT& font) {
    LOGICAL_FONT out;
    out.height = font.Height;
    out.width = font.Width;
    out.escapement = font.Escapement;
    out.orientation = font.Orientation;
    out.weight = static_cast<int>(font.Weight);
    // Going through int lets enumerated fields convert too; the second cast keeps the low 8 bits,
    // so 300 becomes 44.
    const auto byte = [](auto value) { return static_cast<std::uint8_t>(static_cast<int>(value)); };
    out.italic = byte(font.Italic);
    out.underline = byte(font.Underline);
    out.strikeOut = byte(font.StrikeOut);
    out.charset = byte(font.Charset);
    out.outPrecision = byte(font.OutPrecision);
    out.clipPrecision = byte(font.ClipPrecision);
    out.quality = byte(font.Quality);
    // Pitch takes the lowest two bits and family the bits from the fourth up: family 0x20 with
    // pitch 2 gives 0x22. The masks keep either from spilling into the other.
    out.pitchAndFamily = static_cast<std::uint8_t>((static_cast<int>(font.Family) & ~0xF) |
                                                   (static_cast<int>(font.Pitch) & 3));
    out.faceName.assign(font.FaceName.c_str(), std::min<std::size_t>(font.FaceName.Length(), kMaxFaceName));
    return out;
}

platform::TEXT_STYLE ToTextStyle(const LOGICAL_FONT& font) {
    platform::TEXT_STYLE style;
    style.faceName = font.faceName;
    style.height = font.height;
    style.bold = font.weight >= kBoldWeight;
    style.italic = font.italic != 0;
    style.underline = font.underline != 0;
    style.strikeOut = font.strikeOut != 0;
    style.antialias = font.quality != kNonAntialiased;
    style.charset = font.charset;
    return style;
}

bool IsNameInsideFolder(const char* name) {
    if (!name || !*name || IsSeparator(name[0]) || name[0] == '!')
        return false;
    for (const char* p = name; *p; ++p)
        if (*p == ':')
            return false;
    const char* component = name;
    for (const char* p = name;; ++p) {
        // The end of the string closes a component as a separator does, so a trailing ".." is
        // caught before true is returned. "a\..\b" fails at its second component, while "a..b"
        // passes because it is one component of four characters.
        if (*p == 0 || IsSeparator(*p)) {
            if (p - component == 2 && component[0] == '.' && component[1] == '.')
                return false;
            if (*p == 0)
                return true;
            component = p + 1;
        }
    }
}

CORE::STRING FolderOf(const CORE::STRING& path) {
    const char* text = path.c_str();
    // Stays 0 when the path has no separator, which gives an empty folder; "fonts\big\font2" gives
    // "fonts\big\".
    int cut = 0;
    for (int i = 0; text[i]; ++i)
        if (IsSeparator(text[i]))
            cut = i + 1;
    return CORE::STRING::FromBytes(cut, text);
}

CORE::STRING ReadWholeText(VFS::ISTREAM& stream) {
    // Counts from the current position, not the start; a position past the end gives 0 instead of
    // a negative size.
    const int size = std::max(0, stream.GetSize() - stream.Tell());
    std::vector<char> bytes(static_cast<std::size_t>(size));
    if (size > 0)
        stream.ReadExactly(bytes.data(), size);
    return CORE::STRING::FromBytes(size, bytes.data());
}

CORE::STRING ReadWholeText(const CORE::STRING& path) {
    // The game's fonts live in its archives; other paths go to the file system.
    const RFILE archived(path.c_str());
    if (archived.IsOpen())
        return CORE::STRING::FromBytes(archived.GetSize(), reinterpret_cast<const char*>(archived.Data()));
    GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(path);
    return ReadWholeText(*stream);
}

OLOGFONT ParseFontDescription(const CORE::STRING& text, const CORE::STRING& folder,
                              const CORE::STRING& name) {
    const auto description = Parse<WINDOWS_FONT1>(kWindowsFont1TypeId, text);
    // Has to come before the read below, which appends the name to the folder as it stands. The
    // folder must therefore end in a separator, as FolderOf leaves it.
    if (!IsNameInsideFolder(description.OLogFont.c_str()))
        OXLIN_THROW(
            CORE::IOException(CORE::STRING().Format("%s: logical font name [%s] leaves the font's folder",
                                                    name.c_str(), description.OLogFont.c_str())));
    return Parse<OLOGFONT>(kOlogfontTypeId, ReadWholeText(folder + description.OLogFont));
}

OLOGFONT ReadFontDescription(const CORE::STRING& descriptionPath) {
    return ParseFontDescription(ReadWholeText(descriptionPath), FolderOf(descriptionPath), descriptionPath);
}

std::unique_ptr<platform::TRUETYPE_TEXT> OpenDescribedFont(const OLOGFONT& font) {
    return platform::TRUETYPE_TEXT::Open(ToTextStyle(ToLogicalFont(font)));
}

std::u16string Widen(const char* text, int count) {
    if (!text)
        return {};
    // The first call passes no buffer and just asks for the length; the second fills a string of
    // that size. A result of zero or less gives an empty string.
    const int needed = platform::MultiByteToWide(text, count, nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(std::max(0, needed)), u'\0');
    if (needed > 0)
        platform::MultiByteToWide(text, count, wide.data(), needed);
    return wide;
}

bool IsWindowsMe() {
    return false;
}

int AdjustMeasuredWidth(int width) {
    // The test for a positive width keeps an empty text from measuring -1 where a pixel is taken
    // off.
    return IsWindowsMe() && width > 0 ? width - 1 : width;
}

}  // namespace GAME
