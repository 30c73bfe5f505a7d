/*
 * Sends platform text events and direct calls to the input-method parsers and checks the notices
 * they raise. The current parser is global: SetCurrentImeParser chooses it by name, and
 * OfferTextInput answers true when the event was taken and is not passed on. A composition is
 * reported as a start, its changes, a result if there is one, and an end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/text_input.h"
#include "screen2d/keys/ime_parsers.h"

namespace {

using platform::TEXT_INPUT_EVENT;

// Keeps a copy of the notices in the order they arrive. The tests make no registration call;
// building a recorder is enough to be notified.
class RECORDER : public IME_NOTIFY_SUBSCRIBER {
public:
    void OnImeNotify(const IME_NOTIFY& notify) override { seen.push_back(notify); }
    std::vector<IME_NOTIFY> seen;
};

class ImeParsers : public ::testing::Test {
protected:
    // Parser and input method outlive the fixture, so without this the next test would start with
    // them chosen and open.
    ~ImeParsers() override {
        SetCurrentImeParser("");
        platform::CloseInputMethod();
    }
    static bool Editing(const char* text, int cursor) {
        return platform::OfferTextInput({TEXT_INPUT_EVENT::KIND::Editing, text, cursor});
    }
    static bool Text(const char* text) {
        return platform::OfferTextInput({TEXT_INPUT_EVENT::KIND::Text, text, 0});
    }
    RECORDER recorder;
};

TEST_F(ImeParsers, ChoosingByNameKeepsThePreviousOnAnUnknownNameAndDropsOnAnEmptyOne) {
    SetCurrentImeParser("MIN");
    ASSERT_NE(CurrentImeParser(), nullptr);
    EXPECT_STREQ(CurrentImeParser()->GetName(), "MIN");
    SetCurrentImeParser("min");  // class names are exact
    SetCurrentImeParser("KOREAN");
    EXPECT_STREQ(CurrentImeParser()->GetName(), "MIN");
    SetCurrentImeParser("");
    EXPECT_EQ(CurrentImeParser(), nullptr);
    const auto names = ImeParserNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "NONE"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "MIN"), names.end());
}

TEST_F(ImeParsers, MinTurnsEditingAndTextIntoStartChangeResultEnd) {
    SetCurrentImeParser("MIN");
    EXPECT_TRUE(CurrentImeParser()->Open());
    EXPECT_TRUE(CurrentImeParser()->IsOpen());
    EXPECT_TRUE(platform::IsInputMethodOpen());
    EXPECT_FALSE(Text("a"));  // plain typing passes on
    // The first edit raises two notices: a start with empty text, then the change.
    EXPECT_TRUE(Editing("ka", 2));
    EXPECT_TRUE(CurrentImeParser()->IsComposing());
    EXPECT_TRUE(Editing("\xE3\x81\x8B", 1));
    EXPECT_EQ(CurrentImeParser()->GetCompositionString(), "\xE3\x81\x8B");
    EXPECT_TRUE(Text("\xE9\xA6\x99"));  // taken: no characters follow
    EXPECT_FALSE(CurrentImeParser()->IsComposing());
    EXPECT_EQ(CurrentImeParser()->GetResultString(), "\xE9\xA6\x99");
    // The codes read 0 for start, 2 for change, 3 for result and 1 for end. The end repeats the
    // text of the result, and the cursor of a change is the one the event carried.
    const std::vector<IME_NOTIFY> expected = {
        {0, "", 0}, {2, "ka", 2}, {2, "\xE3\x81\x8B", 1}, {3, "\xE9\xA6\x99", 0}, {1, "\xE9\xA6\x99", 0}};
    // Fatal, so that the loop does not index past a shorter list.
    ASSERT_EQ(recorder.seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(recorder.seen[i].code, expected[i].code) << i;
        EXPECT_EQ(recorder.seen[i].text, expected[i].text) << i;
        EXPECT_EQ(recorder.seen[i].cursor, expected[i].cursor) << i;
    }
    CurrentImeParser()->Close();
    EXPECT_FALSE(CurrentImeParser()->IsOpen());
}

TEST_F(ImeParsers, ACompositionEndingWithoutResultRaisesEndWithEmptyText) {
    SetCurrentImeParser("MIN");
    EXPECT_TRUE(Editing("ka", 2));
    // Empty text during a composition cancels it. No result is raised, so the count is three:
    // start, change, end.
    EXPECT_TRUE(Editing("", 0));  // cancelled
    ASSERT_EQ(recorder.seen.size(), 3u);
    EXPECT_EQ(recorder.seen[2].code, IME_NOTIFY::kEnd);
    EXPECT_EQ(recorder.seen[2].text, "");
    EXPECT_FALSE(Editing("", 0));  // nothing to cancel
    // Completing from the program takes the composition as the result.
    EXPECT_TRUE(Editing("ta", 1));
    // The refused empty edit added nothing, and the new start and change made five notices.
    // Completing adds a result and an end, which makes seven.
    CurrentImeParser()->EndComposition(true);
    ASSERT_EQ(recorder.seen.size(), 7u);
    EXPECT_EQ(recorder.seen[5].code, IME_NOTIFY::kResult);
    EXPECT_EQ(recorder.seen[6].code, IME_NOTIFY::kEnd);
    EXPECT_EQ(recorder.seen[6].text, "ta");
}

TEST_F(ImeParsers, NoneNeverOpensAndPassesEverythingOn) {
    // Opened by hand first, so that the next check can show the choice of parser closing it.
    platform::OpenInputMethod();
    SetCurrentImeParser("NONE");
    EXPECT_FALSE(platform::IsInputMethodOpen());  // closed when chosen
    EXPECT_FALSE(CurrentImeParser()->Open());
    EXPECT_FALSE(platform::IsInputMethodOpen());
    // The platform can still be opened behind the parser's back; the open-status notice is where
    // the parser closes it again.
    platform::OpenInputMethod();
    EXPECT_TRUE(CurrentImeParser()->OnNotify(8, 0));  // the open-status notice
    EXPECT_FALSE(platform::IsInputMethodOpen());
    EXPECT_FALSE(Editing("ka", 2));
    EXPECT_FALSE(Text("x"));
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(ImeParsers, MinConsumesItsOwnMessagesAndNotificationsPassOn) {
    SetCurrentImeParser("MIN");
    IME_MESSAGE_PARSER& parser = *CurrentImeParser();
    // The return values here run opposite to OfferTextInput: false means the parser consumed the
    // message, true lets it go on.
    EXPECT_FALSE(parser.OnControl());
    EXPECT_FALSE(parser.OnCompositionFull());
    EXPECT_FALSE(parser.OnSetContext(0xC000000F));
    EXPECT_TRUE(parser.OnEndComposition());  // not composing
    EXPECT_TRUE(parser.OnComposition(IME_MESSAGE_PARSER::kResultString));
    EXPECT_TRUE(parser.OnChar('a'));
    for (std::uintptr_t code : {1u, 3u, 5u, 13u, 14u}) EXPECT_TRUE(parser.OnNotify(code, 0x5)) << code;
    // Starting a composition changes the parser's state, which is why the same character passed on
    // above and is consumed below.
    EXPECT_FALSE(parser.OnStartComposition());
    EXPECT_FALSE(parser.OnChar('a'));    // composing: swallowed
    EXPECT_TRUE(parser.OnNotify(8, 0));  // open status read: composing ends
    EXPECT_FALSE(parser.IsComposing());
}

}  // namespace
