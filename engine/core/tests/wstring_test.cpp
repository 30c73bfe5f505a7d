#include "core/text/wstring.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/system/codepage.h"

namespace {

using CORE::STRING;
using CORE::WSTRING;

std::u16string U(const WSTRING& s) {
    return std::u16string(s.c_str(), s.Length());
}

TEST(WideString, SharesUntilChangedAndEditsLikeString) {
    WSTRING a(u"wide");
    WSTRING b(a);
    EXPECT_EQ(a.c_str(), b.c_str());
    b += u"!";
    EXPECT_EQ(U(a), u"wide");
    EXPECT_EQ(U(b), u"wide!");

    WSTRING c(a);
    c.GetBuffer()[0] = u'W';
    EXPECT_EQ(U(c), u"Wide");
    EXPECT_EQ(U(a), u"wide");

    c.Empty();
    EXPECT_TRUE(c.IsEmpty());
    c = u"again";
    c.Append(c.c_str(), 2);
    EXPECT_EQ(U(c), u"againag");
    EXPECT_EQ(U(WSTRING(u'-', 3)), u"---");
    EXPECT_EQ(U(WSTRING::FromChars(2, u"xyz")), u"xy");
    EXPECT_EQ(WSTRING(nullptr, 0).c_str(), WSTRING().c_str());
    EXPECT_EQ(WSTRING(5).Length(), 0);
}

TEST(WideString, MidLeftCompare) {
    const WSTRING abc(u"abc");
    EXPECT_EQ(U(abc.Mid(5, 10)), u"");
    EXPECT_EQ(U(abc.Mid(-2, 2)), u"ab");
    EXPECT_EQ(U(abc.Left(9)), u"abc");
    EXPECT_EQ(abc.Compare(u"abc"), 0);
    EXPECT_EQ(abc.Compare(u"abd"), -1);
    EXPECT_EQ(abc.Compare(u"ab"), 1);
    EXPECT_EQ(WSTRING(u"\xFF00").Compare(u"a"), 1);  // unsigned units
    EXPECT_TRUE(abc == u"abc");
    EXPECT_TRUE(abc < WSTRING(u"abd"));
}

TEST(WideString, FormatFollowsTheWidePrintfFamily) {
    struct CASE {
        std::u16string expected;
        WSTRING actual;
    };
    const CASE cases[] = {
        {u"7|-3|ff|0X1F", WSTRING().Format(u"%d|%i|%x|%#X", 7, -3, 255u, 31u)},
        {u"[  ab][ab  ][a]", WSTRING().Format(u"[%4s][%-4s][%.1s]", u"ab", u"ab", u"ab")},
        {u"narrow \x0416", WSTRING().Format(u"%S %hs", "narrow", "\xC6")},
        {u"wide \x0416", WSTRING().Format(u"%ls %s", u"wide", u"\x0416")},
        {u"c=\x0416 C=A", WSTRING().Format(u"c=%c C=%C", u'\x0416', 'A')},
        {u"2.50|1e+02|  3.1", WSTRING().Format(u"%.2f|%.0e|%5.1f", 2.5, 100.0, 3.14159)},
        {u"100%|  42|42  ", WSTRING().Format(u"100%%|%*d|%-*d", 4, 42, 4, 42)},
        {u"9876543210|-5|65535", WSTRING().Format(u"%I64d|%ld|%hu", 9876543210LL, -5L, 65535)},
        {u"(null)%q", WSTRING().Format(u"%s%q", static_cast<const char16_t*>(nullptr))},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(U(c.actual), c.expected);
    }

    std::u16string big(6000, u'w');
    WSTRING s(u"old");
    WSTRING copy = s.Format(u"<%s>", big.c_str());
    EXPECT_EQ(U(s), u"<" + big + u">");
    EXPECT_EQ(copy.c_str(), s.c_str());
}

class CodePageScope {
public:
    explicit CodePageScope(unsigned codePage) : m_saved(platform::GetAnsiCodePage()) {
        platform::SetAnsiCodePage(codePage);
    }
    ~CodePageScope() { platform::SetAnsiCodePage(m_saved); }

private:
    unsigned m_saved;
};

TEST(WideConversion, CyrillicRoundTripKeepsEveryByte) {
    CodePageScope scope(platform::kCodePageCyrillic);
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    WSTRING wide = CORE::StringToWide(STRING(all.c_str()));
    ASSERT_EQ(wide.Length(), 255);
    EXPECT_EQ(wide[0xC0 - 1], u'\x0410');
    EXPECT_EQ(wide[0xB9 - 1], u'\x2116');
    EXPECT_EQ(std::string(CORE::WideToString(wide)), all);

    EXPECT_STREQ(CORE::WideToString(WSTRING(u"a\x4E2D\xD83D\xDE00z")), "a??z");
    EXPECT_TRUE(CORE::StringToWide(STRING()).IsEmpty());
    EXPECT_TRUE(CORE::WideToString(WSTRING()).IsEmpty());
}

TEST(WideConversion, JapaneseKeepsAllCharactersWhenCountsDiffer) {
    CodePageScope scope(platform::kCodePageJapanese);
    if (platform::MultiByteToWide("\x93\xFA", 2, nullptr, 0) != 1) {
        GTEST_SKIP() << "the C library has no CP932 converter";
    }
    const STRING bytes("A\x93\xFA\x96\x7B\xB1");  // "A", two kanji, half-width katakana
    WSTRING wide = CORE::StringToWide(bytes);
    EXPECT_EQ(U(wide), u"A\x65E5\x672C\xFF71");
    STRING back = CORE::WideToString(wide);
    EXPECT_STREQ(back, bytes);
    EXPECT_EQ(back.Length(), 6);
}

}  // namespace
