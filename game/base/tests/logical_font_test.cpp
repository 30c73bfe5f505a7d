// The logical-font description: its value names, the text of a default
// value, partial files, the binary form, and the Windows-font description.

#include <gtest/gtest.h>

#include "base/types/logical_font.h"
#include "base/types/type_info.h"
#include "type_test_support.h"
#include "vfs/tests/vfs_test_support.h"

namespace {

const OTI::TYPEINFO& LogFontType() {
    return *OTI::FindType(kOlogfontTypeId);
}

CORE::STRING TextOf(const OLOGFONT& font) {
    CORE::STRING text;
    LogFontType().ToText(text, &font, "");
    return text;
}

// The line of one member in the text of the font.
std::string LineOf(const OLOGFONT& font, const std::string& member) {
    // Takes the first match of the name followed by an equals sign, up to the line end, so
    // trailing blanks in a printed value are kept. A member that is not found gives an empty
    // string.
    const std::string text(TextOf(font).c_str());
    const std::size_t at = text.find(member + " = ");
    return at == std::string::npos ? "" : text.substr(at, text.find("\r\n", at) - at);
}

TEST(LogicalFontTest, DefaultValuePrintsFifteenLines) {
    EXPECT_EQ(TextOf(OLOGFONT()),
              "FaceName = \"\"\r\nHeight = 0\r\nWidth = 0\r\nEscapement = 0\r\nOrientation = 0\r\n"
              "Weight = DONTCARE\r\nItalic = FALSE\r\nUnderline = FALSE\r\nStrikeOut = FALSE\r\n"
              "Charset = DEFAULT\r\nOutPrecision = DEFAULT_PRECIS\r\nClipPrecision = DEFAULT_PRECIS\r\n"
              "Quality = DEFAULT\r\nFamily = DONTCARE\r\nPitch = DEFAULT \r\n");
}

TEST(LogicalFontTest, NamesAndNumbersReadAndPrintThroughTheTables) {
    struct CASE {
        const char* input;    // a line of a logical-font file
        const char* member;   // the member it sets
        const char* printed;  // its line printed back
    };
    // Names are read without regard to case, and numbers are accepted as well. Printing prefers a
    // name where the value has one: 400 and Regular both come back as NORMAL, while 450 has no
    // name and stays a number. The Pitch names print with trailing blanks; the bare word FIXED
    // gives DEFAULT, while the number 1 gives FIXED.
    for (const CASE& c : {
             CASE{"Weight = bold", "Weight", "Weight = BOLD"},
             CASE{"Weight = 450", "Weight", "Weight = 450"},
             CASE{"Weight = 400", "Weight", "Weight = NORMAL"},
             CASE{"Weight = Regular", "Weight", "Weight = NORMAL"},
             CASE{"Pitch = FIXED", "Pitch", "Pitch = DEFAULT "},
             CASE{"Pitch = 1", "Pitch", "Pitch = FIXED   "},
             CASE{"Charset = 204", "Charset", "Charset = RUSSIAN"},
             CASE{"Charset = Russian", "Charset", "Charset = RUSSIAN"},
             CASE{"Charset = shiftjis", "Charset", "Charset = SHIFTJIS"},
             CASE{"Italic = yes", "Italic", "Italic = TRUE"},
             CASE{"Quality = NonAntialiased", "Quality", "Quality = NONANTIALIASED"},
             CASE{"ClipPrecision = 128", "ClipPrecision", "ClipPrecision = EMBEDDED"},
         }) {
        // A new font for each case keeps one line's value from showing up in the next.
        OLOGFONT font;
        LogFontType().ParseObjectText(&font, c.input);
        EXPECT_EQ(LineOf(font, c.member), c.printed) << c.input;
    }
}

TEST(LogicalFontTest, AFileNamingSomeMembersLeavesTheOthers) {
    OLOGFONT font;
    // These two members are set to values other than their defaults, so that a parser resetting
    // what the text does not name would be noticed.
    font.Weight = OLOGFONT::WEIGHT::BOLD;
    font.Underline = 1;
    LogFontType().ParseObjectText(&font, "FaceName = \"MS Gothic\"\r\nHeight = -16\r\n");
    EXPECT_EQ(font.FaceName, "MS Gothic");
    EXPECT_EQ(font.Height, -16);
    EXPECT_EQ(font.Weight, OLOGFONT::WEIGHT::BOLD);
    EXPECT_EQ(font.Underline, 1);
    EXPECT_EQ(font.Charset, OLOGFONT::CHARSET::DEFAULT);

    CORE::STRING text = TextOf(font);
    OLOGFONT again;
    LogFontType().ParseObjectText(&again, text);
    // Printing, parsing and printing again must give the same text, which covers every printed
    // member without comparing them one by one.
    EXPECT_EQ(TextOf(again), text);
}

TEST(LogicalFontTest, BinaryFormIsTheFaceNameThenFourteenIntegers) {
    OLOGFONT font;
    font.FaceName = "Arial";
    font.Height = -12;
    font.Weight = OLOGFONT::WEIGHT::BOLD;
    font.Pitch = OLOGFONT::PITCH::VARIABLE;
    GCPTR<TYPE_TEST::BYTE_OSTREAM> out = new TYPE_TEST::BYTE_OSTREAM;
    LogFontType().Write(&font, GCPTR<VFS::OSTREAM>(out));
    // The length byte 6 counts the five letters and the closing zero, and the explicit size 7
    // keeps that zero in the string. The literal is split because the A would otherwise be read as
    // another hexadecimal digit of the escape.
    std::string expected(
        "\x06"
        "Arial",
        7);
    // The order is that of the printed lines after FaceName: 700 is the bold weight, 1 the default
    // charset and the final 2 the variable pitch.
    const std::int32_t fields[14] = {-12, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 0, 2};
    for (std::int32_t field : fields) {
        // Each integer is written low byte first, so -12 becomes F4 FF FF FF. The cast to unsigned
        // makes the shifts work on the plain bit pattern.
        for (int shift = 0; shift < 32; shift += 8)
            expected += static_cast<char>((static_cast<std::uint32_t>(field) >> shift) & 0xFF);
    }
    EXPECT_EQ(out->bytes, expected);

    OLOGFONT back;
    LogFontType().Read(&back, new TYPE_TEST::BYTE_ISTREAM(out->bytes));
    EXPECT_EQ(TextOf(back), TextOf(font));
    OLOGFONT cut;
    EXPECT_NE(VFS_TEST::MessageOf<CORE::IOException>([&] {
                  // Twenty bytes hold the 7 of the name, three whole integers and one byte of the
                  // fourth, so reading that fourth integer has to fail.
                  LogFontType().Read(&cut, new TYPE_TEST::BYTE_ISTREAM(out->bytes.substr(0, 20)));
              }).find("cant read 4 bytes"),
              std::string::npos);
}

TEST(LogicalFontTest, WindowsFontDescriptionNamesItsLogicalFontFile) {
    const OTI::TYPEINFO& type = *OTI::FindType(kWindowsFont1TypeId);
    WINDOWS_FONT1 description;
    // The line starting with a semicolon is a comment: it sets nothing and does not come back when
    // the description is printed.
    type.ParseObjectText(&description, "; chat font\r\nOLogFont = \"chat.lf\"\r\n");
    EXPECT_EQ(description.OLogFont, "chat.lf");
    CORE::STRING text;
    type.ToText(text, &description, "");
    EXPECT_EQ(text, "OLogFont = \"chat.lf\"\r\n");
}

}  // namespace
