/*
 * Describes the font structures OLOGFONT and WINDOWS_FONT1 to the type system, member by member.
 * The tables pair the stored numbers with the names of the enumerated members, and BuildMembers
 * ties each identifier to a byte offset and a member type. The two objects at the end bring the
 * descriptions into being. A change to a field's type in either structure has to be matched in its
 * BuildMembers.
 */
#include "base/types/logical_font.h"

#include <cstddef>

#include "base/types/structure_types.h"
#include "core/runtime/wakeup.h"

namespace OTI {

// A table ends at the null name, not at the value 0, which is a real entry here. In an
// ENUM_WIN_ELEMENT on this table, weight 400 shows as REGULAR, the later of its two names, and
// picking NORMAL stores 400 just the same.
const VALUE_NAME kWeightNames[] = {
    {0, "DONTCARE"},    {100, "THIN"},     {200, "EXTRALIGHT"}, {200, "ULTRALIGHT"},
    {300, "LIGHT"},     {400, "NORMAL"},   {400, "REGULAR"},    {500, "MEDIUM"},
    {600, "SEMIBOLD"},  {600, "DEMIBOLD"}, {700, "BOLD"},       {800, "EXTRABOLD"},
    {800, "ULTRABOLD"}, {900, "HEAVY"},    {900, "BLACK"},      {0, nullptr}};
// Row numbers and values are unrelated: GB2312 is row 5 but stands for 134. Rows can therefore be
// reordered without changing what is stored, as long as the null name stays last.
const VALUE_NAME kCharsetNames[] = {
    {0, "ANSI"},         {1, "DEFAULT"},       {2, "SYMBOL"},    {128, "SHIFTJIS"},   {129, "HANGUL"},
    {134, "GB2312"},     {136, "CHINESEBIG5"}, {255, "OEM"},     {130, "JOHAB"},      {177, "HEBREW"},
    {178, "ARABIC"},     {161, "GREEK"},       {162, "TURKISH"}, {163, "VIETNAMESE"}, {222, "THAI"},
    {238, "EASTEUROPE"}, {204, "RUSSIAN"},     {77, "MAC"},      {186, "BALTIC"},     {0, nullptr}};
const VALUE_NAME kOutPrecisionNames[] = {
    {2, "CHARACTER_PRECIS"}, {0, "DEFAULT_PRECIS"}, {5, "DEVICE_PRECIS"}, {8, "OUTLINE_PRECIS"},
    {6, "RASTER_PRECIS"},    {1, "STRING_PRECIS"},  {3, "STROKE_PRECIS"}, {7, "TT_ONLY_PRECIS"},
    {4, "TT_PRECIS"},        {0, nullptr}};
// ENUM_WIN_ELEMENT looks for an equal value, not for single bits, so a combination such as 16 + 32
// = 48 matches no row.
const VALUE_NAME kClipPrecisionNames[] = {
    {0, "DEFAULT_PRECIS"}, {1, "CHARACTER_PRECIS"}, {2, "STROKE_PRECIS"}, {15, "MASK"},
    {128, "EMBEDDED"},     {16, "LH_ANGLES"},       {32, "TT_ALWAYS"},    {0, nullptr}};
const VALUE_NAME kQualityNames[] = {{4, "ANTIALIASED"},    {0, "DEFAULT"}, {1, "DRAFT"},
                                    {3, "NONANTIALIASED"}, {2, "PROOF"},   {0, nullptr}};
// The families are multiples of 16, leaving the low four bits clear. In the Windows LOGFONT those
// bits of the same byte hold the pitch; here the two are separate members with a table each.
const VALUE_NAME kFamilyNames[] = {{80, "DECORATIVE"}, {0, "DONTCARE"}, {48, "MODERN"}, {16, "ROMAN"},
                                   {64, "SCRIPT"},     {32, "SWISS"},   {0, nullptr}};
// The pitch names are padded with blanks to eight characters.
const VALUE_NAME kPitchNames[] = {{0, "DEFAULT "}, {1, "FIXED   "}, {2, "VARIABLE"}, {0, nullptr}};

namespace {

// The description of OLOGFONT; its members are added in the order of the calls below, whatever
// their order in memory.
class OTI_TYPEINFO_0x9402266 : public DESCRIBED_STRUCTURE<OLOGFONT> {
public:
    OTI_TYPEINFO_0x9402266() : DESCRIBED_STRUCTURE(kOlogfontTypeId, "LOGFONT", "LOGFONT", "WINDOWS_STRUCT") {}

private:
    void BuildMembers() override {
        // offsetof follows the structure's layout by itself, but the member type is chosen by hand
        // and must fit the field found at that offset.
        Add("FaceName", offsetof(OLOGFONT, FaceName), NewStringMemberType());
        Add("Height", offsetof(OLOGFONT, Height), NewIntMemberType());
        Add("Width", offsetof(OLOGFONT, Width), NewIntMemberType());
        Add("Escapement", offsetof(OLOGFONT, Escapement), NewIntMemberType());
        Add("Orientation", offsetof(OLOGFONT, Orientation), NewIntMemberType());
        // The template argument must be the field's own enumeration type, and the table has to
        // list values of that same enumeration.
        Add("Weight", offsetof(OLOGFONT, Weight), NewEnumMemberType<OLOGFONT::WEIGHT>(kWeightNames));
        Add("Italic", offsetof(OLOGFONT, Italic), NewFlagMemberType());
        Add("Underline", offsetof(OLOGFONT, Underline), NewFlagMemberType());
        Add("StrikeOut", offsetof(OLOGFONT, StrikeOut), NewFlagMemberType());
        Add("Charset", offsetof(OLOGFONT, Charset), NewEnumMemberType<OLOGFONT::CHARSET>(kCharsetNames));
        Add("OutPrecision", offsetof(OLOGFONT, OutPrecision),
            NewEnumMemberType<OLOGFONT::OUT_PRECISION>(kOutPrecisionNames));
        Add("ClipPrecision", offsetof(OLOGFONT, ClipPrecision),
            NewEnumMemberType<OLOGFONT::CLIP_PRECISION>(kClipPrecisionNames));
        Add("Quality", offsetof(OLOGFONT, Quality), NewEnumMemberType<OLOGFONT::QUALITY>(kQualityNames));
        Add("Family", offsetof(OLOGFONT, Family), NewEnumMemberType<OLOGFONT::FAMILY>(kFamilyNames));
        Add("Pitch", offsetof(OLOGFONT, Pitch), NewEnumMemberType<OLOGFONT::PITCH>(kPitchNames));
    }
    // Each member's caption is its identifier.
    void Add(const char* identifier, std::size_t offset, TYPEINFO* type) {
        // The offset is narrowed to int, the type AddMember is given for it; offsets within a
        // structure this small fit easily.
        AddMember(identifier, identifier, static_cast<int>(offset), type);
    }
};

class OTI_TYPEINFO_0x9402267 : public DESCRIBED_STRUCTURE<WINDOWS_FONT1> {
public:
    OTI_TYPEINFO_0x9402267()
        : DESCRIBED_STRUCTURE(kWindowsFont1TypeId, "WINDOWS_FONT1", "WINDOWS_FONT1", "FONTXP") {}

private:
    void BuildMembers() override {
        // Calls AddMember directly because the two names differ here. The font is described as a
        // single string member, not as a nested OLOGFONT.
        AddMember("OLogFont", "LogFont", static_cast<int>(offsetof(WINDOWS_FONT1, OLogFont)),
                  NewStringMemberType());
    }
};

// Both classes are local to this source file, and these objects are their only use, so removing
// one drops its description. Within the file they are constructed in the order written, the
// logical font first.
WAKEUP<OTI_TYPEINFO_0x9402266, -1000> logicalFontType;
WAKEUP<OTI_TYPEINFO_0x9402267, -1000> windowsFontType;

}  // namespace

}  // namespace OTI
