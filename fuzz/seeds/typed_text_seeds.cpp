// Seeds of the typed-value text reader: logical-font files and a Windows-font
// description as the type model prints them, and lines in every delimiter
// form with comments.

#include "base/types/logical_font.h"
#include "base/types/type_info.h"
#include "seeds.h"

namespace SEEDS {

namespace {

std::string Printed(std::uint32_t id, const void* value) {
    CORE::STRING text;
    OTI::FindType(id)->ToText(text, value, "");
    return text.c_str();
}

}  // namespace

void WriteTypedTextSeeds() {
    Save("typed_text", "default.lf", Printed(kOlogfontTypeId, &static_cast<const OLOGFONT&>(OLOGFONT())));
    OLOGFONT gothic;
    gothic.FaceName = "MS Gothic";
    gothic.Height = -16;
    gothic.Weight = OLOGFONT::WEIGHT::BOLD;
    gothic.Italic = 1;
    gothic.Charset = OLOGFONT::CHARSET::SHIFTJIS;
    gothic.Quality = OLOGFONT::QUALITY::NONANTIALIASED;
    gothic.Pitch = OLOGFONT::PITCH::FIXED;
    Save("typed_text", "gothic.lf", "; chat font\r\n" + Printed(kOlogfontTypeId, &gothic));
    WINDOWS_FONT1 description;
    description.OLogFont = "fonts\\chat.lf";
    Save("typed_text", "chat.wf", Printed(kWindowsFont1TypeId, &description));
    Save("typed_text", "forms.lf",
         "// every delimiter\nHeight = 12\nWidth: 7\nEscapement == 0\nOrientation 0\n\n"
         "Weight = semibold\nUnderline yes\nCharset = 204\nPitch = 2\nFaceName = Courier\n");
}

}  // namespace SEEDS
