// The text reader of typed values and the member paths of structures, over
// the logical-font description and a structure that nests it.

#include <gtest/gtest.h>

#include <cstddef>

#include "base/types/logical_font.h"
#include "base/types/structure_types.h"
#include "base/types/type_info.h"
#include "type_test_support.h"

namespace {

using TYPE_TEST::FatalMessageOf;

// Returns the registered description, which the registry owns, so the result must not be deleted.
// It has to be registered before the first call.
const OTI::TYPEINFO& LogFontType() {
    return *OTI::FindType(kOlogfontTypeId);
}

// Members that the text does not name keep the defaults of a fresh OLOGFONT.
OLOGFONT Parsed(const char* text) {
    OLOGFONT font;
    LogFontType().ParseObjectText(&font, text);
    return font;
}

// Member names match without regard to case. In the last form the value text is the whole rest of
// the line, and Height is still 12 because the number conversion stops after the leading digits.
TEST(TypedTextReaderTest, EveryDelimiterFormSetsTheMember) {
    for (const char* text : {"Height = 12", "Height: 12", "Height == 12", "Height 12", "  height\t=\t12\r\n",
                             "Height = 12 ; not a comment here"})
        EXPECT_EQ(Parsed(text).Height, 12) << text;
}

TEST(TypedTextReaderTest, BlanksCommentsAndEmptyLinesChangeNothing) {
    OLOGFONT font;
    // A value other than the one a reset would leave, so both an unwanted assignment and an
    // unwanted reset would be noticed.
    font.Height = 5;
    LogFontType().ParseObjectText(&font, "");
    LogFontType().ParseObjectText(&font, "  \r\n\n; Height = 1\r\n// Height = 2\n\t\f\n");
    EXPECT_EQ(font.Height, 5);
}

TEST(TypedTextReaderTest, MalformedTextStopsWithTheLineAndTheIdentifier) {
    struct CASE {
        const char* text;
        const char* message;
    };
    for (const CASE& c : {
             CASE{"Height=12",
                  "line 1: '=' or ':' or '==' delimiter was expected after identifier [Height]\n"},
             CASE{"Width = 1\nHeight :=2",
                  "line 2: '=' or ':' or '==' delimiter was expected after identifier [Height]\n"},
             CASE{"Width = 1\nHeight", "line 2: unexpected eof after identifier\n"},
             CASE{"Height =", "line 1: unexpected eof after [Height=]\n"},
             CASE{"Height ==  \t", "line 1: unexpected eof after [Height==]\n"},
             CASE{"Width = 1\r\nHeight = 2\r\n; comment\r\nHeight=3\r\n",
                  "line 4: '=' or ':' or '==' delimiter was expected after identifier [Height]\n"},
             CASE{"Heights = 3", "Heights: member does not belong to OLOGFONT\n"},
             CASE{"Italic = perhaps", "[perhaps]: is not a boolean constant\n"},
         }) {
        // A fresh font for each case, since a stop can leave earlier lines applied, such as Width
        // = 1 in the second case.
        OLOGFONT font;
        EXPECT_EQ(FatalMessageOf([&] { LogFontType().ParseObjectText(&font, c.text); }), c.message) << c.text;
    }
}

TEST(TypedTextReaderTest, ValueTextRunsToTheLineEndAsItStands) {
    const OLOGFONT font =
        Parsed("Width\nFaceName = \"Courier New\" \nWeight = bold \nPitch = FIXED   \nHeight 9");
    // A name alone on its line is accepted as long as another line follows, and it takes nothing
    // from that next line. At the end of the text the same form is an error.
    EXPECT_EQ(font.Width, 0);
    EXPECT_EQ(font.FaceName, "\"Courier New\" ");  // a trailing blank keeps the quotes
    // The blank at the line end is part of the value, so "bold " matches no name. That is not an
    // error: the value becomes DONTCARE.
    EXPECT_EQ(font.Weight, OLOGFONT::WEIGHT::DONTCARE);
    EXPECT_EQ(font.Pitch, OLOGFONT::PITCH::FIXED);  // the table's name carries the blanks
    EXPECT_EQ(font.Height, 9);
}

// A structure holding a logical font and two numbers after it.
struct STYLE {
    // The two 4-byte numbers must follow the font without padding, because CheckLayout in
    // STYLE_TYPE accepts no gap.
    OLOGFONT Font;
    std::int32_t Size = 0;
    std::int32_t Scale = 0;
};

class STYLE_TYPE : public OTI::STRUCTURE_TYPEINFO {
public:
    STYLE_TYPE() : STRUCTURE_TYPEINFO(0, "STYLE", "", sizeof(STYLE), "STYLE", "TEST") {
        // The nested font uses the registered description itself, which is what lets a path such
        // as Font.Height go on into the font's own members.
        AddMember("Font", "", offsetof(STYLE, Font), OTI::FindType(kOlogfontTypeId));
        AddMember("Size", "", offsetof(STYLE, Size), OTI::NewIntMemberType());
        AddMember("Scale", "", offsetof(STYLE, Scale), OTI::NewIntMemberType());
        // Has to come after the last AddMember, since it compares the sum of all member sizes with
        // sizeof(STYLE). Size must lie at sizeof(OLOGFONT), and Scale 4 bytes later.
        CheckLayout();
    }
    void* New() const override { return new STYLE(); }
    void DeleteValue(void* value) const override { delete static_cast<STYLE*>(value); }
    // Builds in raw storage the caller provides, to be ended with Destruct and not DeleteValue.
    // Assign, in contrast, needs a live STYLE at the address because it uses the string's
    // assignment.
    void Construct(void* address) const override { new (address) STYLE(); }
    void CopyConstruct(void* address, const void* source) const override {
        new (address) STYLE(*static_cast<const STYLE*>(source));
    }
    void Assign(void* address, const void* source) const override {
        *static_cast<STYLE*>(address) = *static_cast<const STYLE*>(source);
    }
    void Destruct(void* address) const override { static_cast<STYLE*>(address)->~STYLE(); }
};

TEST(TypedTextReaderTest, NestedMemberPathsReachInsideAndPrintUnderTheirPrefix) {
    const STYLE_TYPE type;
    STYLE style;
    // Each part of a path is matched without regard to case, and the delimiter rules are the same
    // as for a plain name.
    type.ParseObjectText(&style, "font.height = 14\nFONT.FaceName: \"Arial\"\nsize 3\n");
    EXPECT_EQ(style.Font.Height, 14);
    EXPECT_EQ(style.Font.FaceName, "Arial");
    EXPECT_EQ(style.Size, 3);

    CORE::STRING text;
    type.ToText(text, &style, "Style");
    const std::string lines(text.c_str());
    // A position of 0 means the output begins with these lines: members print in list order, and
    // the nested font prints its own members under the joined prefix instead of a line for itself.
    EXPECT_EQ(lines.find("Style.Font.FaceName = \"Arial\"\r\nStyle.Font.Height = 14\r\n"), 0u) << lines;
    EXPECT_NE(lines.find("\r\nStyle.Size = 3\r\n"), std::string::npos);

    // An empty prefix adds no leading dot. Only this form can be read back, because the paths then
    // start at a member of STYLE.
    CORE::STRING bare;
    type.ToText(bare, &style, "");
    EXPECT_EQ(std::string(bare.c_str()).find("Font.FaceName = \"Arial\"\r\n"), 0u);
    STYLE fresh;
    type.ParseObjectText(&fresh, bare);
    EXPECT_EQ(fresh.Font.FaceName, "Arial");
    EXPECT_EQ(fresh.Font.Height, 14);
    EXPECT_EQ(fresh.Size, 3);
    // The prefixed text stops at its first line: "Style" is the prefix given to ToText and not a
    // member, so the lookup fails on the whole path.
    EXPECT_EQ(FatalMessageOf([&] { type.ParseObjectText(&fresh, text); }),
              "Style.Font.FaceName: member does not belong to STYLE\n");
}

}  // namespace
