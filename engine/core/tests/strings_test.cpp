/*
 * Tests a string whose copies share one buffer until one of them is changed. Equal c_str()
 * pointers prove that two strings share or that a buffer was kept, while text and length checks
 * prove the contents. The tests go from sharing and construction through editing, searching and
 * comparing to direct buffer access. Many cases aim at the edges: sources that lie inside the
 * string's own buffer, positions and counts out of range, null text, and bytes above 127.
 */
#include "core/text/strings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_set>

namespace {

using CORE::STRING;

// Gives the address of the buffer that empty strings have in common, so a test can tell "no buffer
// of its own" from "empty but allocated". The static object keeps the pointer valid between calls.
const char* SharedEmpty() {
    static const STRING empty;
    return empty.c_str();
}

TEST(StringSharing, CopyAndAssignmentShareUntilOneSideChanges) {
    STRING a("hello");
    STRING b(a);
    STRING c;
    c = a;
    EXPECT_EQ(a.c_str(), b.c_str());
    EXPECT_EQ(a.c_str(), c.c_str());

    // Writing must first give b a buffer of its own, or a and c would change with it.
    b.SetAt(0, 'j');
    c += "!";
    EXPECT_STREQ(a, "hello");
    EXPECT_STREQ(b, "jello");
    EXPECT_STREQ(c, "hello!");
    EXPECT_NE(a.c_str(), b.c_str());
    EXPECT_NE(a.c_str(), c.c_str());
}

TEST(StringSharing, EveryModifierDetachesASharedBuffer) {
    struct CASE {
        const char* name;
        // The lambdas below capture nothing, so they convert to plain function pointers.
        void (*modify)(STRING&);
        const char* expected;
    };
    const CASE cases[] = {
        {"Append", [](STRING& s) { s.Append("xyz", 2); }, "AbcDxy"},
        {"SetAt", [](STRING& s) { s.SetAt(1, 'Q'); }, "AQcD"},
        {"GetBuffer", [](STRING& s) { s.GetBuffer()[0] = 'z'; }, "zbcD"},
        {"Insert", [](STRING& s) { s.Insert(1, '-', 2); }, "A--bcD"},
        {"Delete", [](STRING& s) { s.Delete(1, 2); }, "AD"},
        {"MakeUpper", [](STRING& s) { s.MakeUpper(); }, "ABCD"},
        {"MakeLower", [](STRING& s) { s.MakeLower(); }, "abcd"},
        {"Empty", [](STRING& s) { s.Empty(); }, ""},
        {"Format", [](STRING& s) { s.Format("%d", 42); }, "42"},
    };
    for (const CASE& c : cases) {
        STRING original("AbcD");
        // The copy shares the original's buffer, so each modifier starts from the shared state.
        // One that wrote in place would spoil the original's "AbcD".
        STRING copy(original);
        c.modify(copy);
        EXPECT_STREQ(copy, c.expected) << c.name;
        EXPECT_STREQ(original, "AbcD") << c.name;
        // The stored length must agree with the terminator after the change.
        EXPECT_EQ(copy.Length(), static_cast<int>(std::string(c.expected).size())) << c.name;
    }
}

TEST(StringSharing, SelfAssignmentAndMoveKeepTheText) {
    STRING a("text");
    STRING& alias = a;
    // Letting go of the old buffer before taking the new one would free the text here, as both are
    // the same.
    a = alias;
    EXPECT_STREQ(a, "text");

    STRING moved(std::move(a));
    EXPECT_STREQ(moved, "text");
    EXPECT_TRUE(a.IsEmpty());  // NOLINT(bugprone-use-after-move): a moved-from string is empty

    STRING tail("abcdef");
    // The source points into the buffer being replaced, so the text has to be taken over before
    // that buffer is given up.
    tail = tail.c_str() + 2;  // assigning a part of its own text
    EXPECT_STREQ(tail, "cdef");
}

TEST(StringConstruction, Forms) {
    EXPECT_EQ(STRING(nullptr, 0).c_str(), SharedEmpty());
    EXPECT_EQ(STRING(0).c_str(), SharedEmpty());
    EXPECT_EQ(STRING("").c_str(), SharedEmpty());

    // Null text with a size reserves room: the string is empty yet can take 10 characters.
    STRING reserved(nullptr, 10);
    EXPECT_TRUE(reserved.IsEmpty());
    EXPECT_EQ(reserved.Capacity(), 10);

    // The second argument is a minimum capacity. 8 exceeds the three letters and is used; 2 is
    // less than six, so the text decides.
    EXPECT_EQ(STRING("abc", 8).Capacity(), 8);
    EXPECT_EQ(STRING("abcdef", 2).Capacity(), 6);
    EXPECT_STREQ(STRING('x', 3), "xxx");
    EXPECT_STREQ(STRING('x', -1), "");
    EXPECT_STREQ(STRING::FromBytes(3, "abcdef"), "abc");
    // The count of 10 is larger than the literal, so stopping at the inner terminator also keeps
    // the read inside it.
    EXPECT_EQ(STRING::FromBytes(10, "ab\0cd").Length(), 2);  // stops at the terminator
}

TEST(StringAppend, EmptyAlwaysAllocatesAndGrowthIsExact) {
    STRING s;
    // The common empty buffer must not be written to, so even one character needs a new buffer.
    s += 'a';
    EXPECT_NE(s.c_str(), SharedEmpty());
    EXPECT_STREQ(s, "a");
    s += "bcd";
    EXPECT_EQ(s.Length(), 4);
    EXPECT_EQ(s.Capacity(), 4);  // no spare room

    STRING roomy("ab", 16);
    const char* before = roomy.c_str();
    // Appending nothing must neither move nor change the buffer.
    roomy += "";
    roomy.Append("zzz", 0);
    EXPECT_EQ(roomy.c_str(), before);
    EXPECT_STREQ(roomy, "ab");
    roomy += "cd";
    EXPECT_EQ(roomy.c_str(), before);  // fits in place
    EXPECT_STREQ(roomy, "abcd");
}

TEST(StringAppend, SourceInsideItsOwnBuffer) {
    STRING growing("abc");
    // Growing from 3 to 6 characters needs a new buffer while the source still lies in the old
    // one, so the old one must last until the copy is done.
    growing.Append(growing.c_str(), growing.Length());
    EXPECT_STREQ(growing, "abcabc");

    STRING inPlace("abc", 20);
    // There is room for 20, so the text stays put. The first copied letter overwrites the
    // terminator, so the copy must go by the count and not look for the end.
    inPlace.Append(inPlace.c_str() + 1, 2);
    EXPECT_STREQ(inPlace, "abcbc");

    STRING twice("xy");
    twice += twice;
    EXPECT_STREQ(twice, "xyxy");
}

TEST(StringEmpty, SharedBecomesTheEmptyStringPrivateKeepsCapacity) {
    STRING a("abc");
    STRING b(a);
    // A sharer lets go of the buffer, as the other string still needs it. A sole owner, below,
    // keeps the buffer and its capacity for reuse.
    b.Empty();
    EXPECT_EQ(b.c_str(), SharedEmpty());
    EXPECT_STREQ(a, "abc");

    STRING own("abcdef");
    const char* buffer = own.c_str();
    own.Empty();
    EXPECT_EQ(own.c_str(), buffer);
    EXPECT_EQ(own.Length(), 0);
    EXPECT_EQ(own.Capacity(), 6);

    // Gives up even a private buffer, unlike Empty.
    own.DetachToEmpty();
    EXPECT_EQ(own.c_str(), SharedEmpty());

    own = "again";
    EXPECT_STREQ(own, "again");
}

TEST(StringExtraction, MidLeftRightClampTheirArguments) {
    struct CASE {
        int position, count;
        const char* expected;
    };
    const STRING abc("abc");
    // A negative position becomes 0 without shortening the count, so {-2, 2} gives "ab". A count
    // past the end is cut, so {1, 100} gives "bc", and a negative count gives nothing.
    const CASE mids[] = {
        {5, 10, ""}, {-2, 2, "ab"}, {1, 1, "b"}, {1, 100, "bc"}, {3, 1, ""}, {0, -5, ""}, {0, 3, "abc"},
    };
    for (const CASE& c : mids) {
        EXPECT_STREQ(abc.Mid(c.position, c.count), c.expected) << c.position << "," << c.count;
    }
    EXPECT_STREQ(abc.Right(5), "abc");
    EXPECT_STREQ(abc.Right(2), "bc");
    EXPECT_STREQ(abc.Right(0), "");
    EXPECT_STREQ(abc.Left(2), "ab");
    EXPECT_STREQ(abc.Left(9), "abc");
    EXPECT_STREQ(abc.MidToEnd(1), "bc");
    EXPECT_STREQ(abc.MidToEnd(7), "");

    // The part's buffer is sized for its own two letters, not for the source's three.
    STRING part = abc.Mid(1, 2);
    EXPECT_EQ(part.Capacity(), 2);
}

TEST(StringEditing, InsertAndDelete) {
    struct CASE {
        const char* text;
        bool insert;
        int position, count;
        const char* expected;
    };
    // Positions are clamped as well: deleting 2 at -3 removes "ab" from the front, and inserting
    // at 10 into "ab" appends.
    const CASE cases[] = {
        {"abcd", false, 1, 100, "a"},  {"abcd", false, -3, 2, "cd"},   {"abcd", false, 4, 1, "abcd"},
        {"abcd", false, 1, 0, "abcd"}, {"abcd", false, 1, -2, "abcd"}, {"abcd", false, 0, 4, ""},
        {"ab", true, 10, 2, "abxx"},   {"ab", true, -1, 1, "xab"},     {"ab", true, 1, 3, "axxxb"},
        {"ab", true, 1, 0, "ab"},      {"", true, 0, 2, "xx"},
    };
    for (const CASE& c : cases) {
        // As a minimum capacity, 0 leaves no spare room, so inserting must reallocate; 16 is
        // enough for the longest result, five characters.
        for (int spare : {0, 16}) {  // reallocating and in place
            STRING s(c.text, spare);
            int length = c.insert ? s.Insert(c.position, 'x', c.count) : s.Delete(c.position, c.count);
            EXPECT_STREQ(s, c.expected) << c.text << " " << c.position << "," << c.count;
            EXPECT_EQ(length, s.Length());
            // Counts up to the terminator, so it catches one left in the wrong place.
            EXPECT_EQ(static_cast<int>(std::string(s).size()), s.Length());
        }
    }
}

TEST(StringSearch, FindFindTextReverseFind) {
    const STRING s("a/b/c");
    EXPECT_EQ(s.Find('/'), 1);
    EXPECT_EQ(s.Find('/', 2), 3);
    // Starting at the length, 5, finds no character, but the empty text is found there (below).
    // One step further, at 6, FindText gives -1.
    EXPECT_EQ(s.Find('a', 5), -1);
    EXPECT_EQ(s.Find('a', 99), -1);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.Find('a', -4), 0);
    EXPECT_EQ(s.FindText("b/"), 2);
    EXPECT_EQ(s.FindText("/", 2), 3);
    EXPECT_EQ(s.FindText("x"), -1);
    EXPECT_EQ(s.FindText("", 5), 5);
    EXPECT_EQ(s.FindText("a", 6), -1);
    EXPECT_EQ(s.ReverseFind('/'), 3);
    EXPECT_EQ(s.ReverseFind('q'), -1);
    EXPECT_EQ(STRING().ReverseFind('q'), -1);
}

TEST(StringCompare, ByteWiseAndWithoutCase) {
    const STRING s("abc");
    EXPECT_EQ(s.Compare("abc"), 0);
    EXPECT_EQ(s.Compare(s.c_str()), 0);
    EXPECT_EQ(s.Compare("abd"), -1);
    EXPECT_EQ(s.Compare("ab"), 1);
    // As unsigned, 0xE0 is 224 and sorts after 'c' (99). As a signed char it would be negative and
    // turn the result round.
    EXPECT_EQ(s.Compare("ab\xE0"), -1);  // bytes compare unsigned
    EXPECT_EQ(s.Compare(nullptr), 1);

    EXPECT_EQ(STRING("\xC0\xC1z").CompareNoCase("\xE0\xE1Z"), 0);  // code-page 1251 pairs
    EXPECT_LT(STRING("apple").CompareNoCase("BANANA"), 0);
    EXPECT_GT(STRING("b").CompareNoCase("A"), 0);
}

TEST(StringCompare, UsableAsAKey) {
    STRING a("alpha");
    STRING b("beta");
    EXPECT_TRUE(a == STRING("alpha"));
    EXPECT_TRUE(a == "alpha");
    EXPECT_TRUE("alpha" == a);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > "alpha");
    EXPECT_FALSE(STRING("ab") == STRING("abc"));
    EXPECT_TRUE(STRING("\xE0") > STRING("a"));
    // The explicit count stores a zero byte inside the text. A comparison that stopped there would
    // call this equal to "a".
    STRING embedded;
    embedded.Append("a\0b", 3);  // ordering and equality agree over the stored length
    EXPECT_FALSE(embedded == STRING("a"));
    EXPECT_TRUE(STRING("a") < embedded);

    std::map<STRING, int> ordered{{b, 2}, {a, 1}};
    EXPECT_EQ(ordered.begin()->first, "alpha");
    // The two "alpha" strings have separate buffers, so the hash must depend on the text for the
    // set to end up with two entries.
    std::unordered_set<STRING, CORE::STRING_HASHER> hashed{a, b, STRING("alpha")};
    EXPECT_EQ(hashed.size(), 2u);
    EXPECT_EQ(hashed.count("beta"), 1u);
}

TEST(StringCase, MakeUpperAndLowerUseCodePage1251) {
    // 0xC0 and 0xE0 lie 0x20 apart like the Latin letters, but 0xA8 and 0xB8 only 0x10, so one
    // fixed offset would not do for both pairs.
    STRING s("Hello \xC0\xE0\xA8\xB8 123");
    s.MakeUpper();
    EXPECT_STREQ(s, "HELLO \xC0\xC0\xA8\xA8 123");
    s.MakeLower();
    EXPECT_STREQ(s, "hello \xE0\xE0\xB8\xB8 123");
}

TEST(StringFormat, FormatsAnyLength) {
    STRING s("old text");
    // The returned string shares the new buffer. 2.25 is exact in binary, and the tie rounds to
    // the even digit, giving 2.2.
    STRING copy = s.Format("%s-%03d-%.1f", "x", 7, 2.25);
    EXPECT_STREQ(s, "x-007-2.2");
    EXPECT_EQ(copy.c_str(), s.c_str());

    std::string big(10000, 'q');
    s.Format("<%s>", big.c_str());
    EXPECT_EQ(s.Length(), 10002);
    EXPECT_EQ(std::string(s), "<" + big + ">");

    STRING self("abc");
    // The arguments point into the old text, so the result must be complete before that text is
    // replaced.
    self.Format("%s%s", self.c_str(), self.c_str());
    EXPECT_STREQ(self, "abcabc");
}

TEST(StringBuffer, GetBufferAndReleaseBuffer) {
    STRING s;
    // The size leaves out the terminator, hence the 33 passed to snprintf.
    char* buffer = s.GetBuffer(32);
    std::snprintf(buffer, 33, "%s", "written directly");
    // Without an argument the length is measured up to the terminator, since the string cannot
    // know what was written through the pointer.
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "written directly");
    EXPECT_EQ(s.Length(), 16);

    // Asking for less than the string already holds keeps the text; the explicit length 7 then
    // cuts it to "written".
    s.GetBuffer(4);
    s.ReleaseBuffer(7);
    EXPECT_STREQ(s, "written");

    s.ReleaseBuffer(1000);  // clamped to the buffer
    EXPECT_EQ(s.Length(), s.Capacity());
}

TEST(StringConcatenation, Operators) {
    const STRING a("ab");
    EXPECT_STREQ(a + "cd", "abcd");
    EXPECT_STREQ(a + a, "abab");
    EXPECT_STREQ(a + 'c', "abc");
    EXPECT_STREQ("x" + a, "xab");
    EXPECT_STREQ(CORE::StringPlusChar(a, '!'), "ab!");
    // Null on the left counts as empty text.
    EXPECT_STREQ(CORE::StringConcat(nullptr, a), "ab");
    EXPECT_STREQ(a, "ab");
}

TEST(StringConcatenation, ConstructStringAtSharesTheBuffer) {
    alignas(STRING) unsigned char storage[sizeof(STRING)];
    const STRING source("shared");
    CORE::ConstructStringAt(storage, source);
    // A null address is skipped, so nothing is constructed.
    CORE::ConstructStringAt(nullptr, source);
    auto* placed = reinterpret_cast<STRING*>(storage);
    EXPECT_EQ(placed->c_str(), source.c_str());
    // Raw storage runs no destructor of its own, so the placed string must be ended by hand to
    // give back its share of the buffer.
    placed->~STRING();
    EXPECT_STREQ(source, "shared");
}

}  // namespace
