// The application pointer and the window-message parser list.

#include "console/window/application_parsers.h"

#include <gtest/gtest.h>

#include "console/window/application_window.h"

namespace {

// A parser with fixed answers that counts its calls.
class FIXED_PARSER : public WINDOWS_MESSAGE_PARSER {
public:
    FIXED_PARSER(int preTranslate, bool clears, std::intptr_t answer)
        : preTranslate_(preTranslate), clears_(clears), answer_(answer) {
        APPLICATION::RegisterParser(this);
    }
    ~FIXED_PARSER() override { APPLICATION::UnregisterParser(this); }
    int PreTranslate(const WINDOW_MESSAGE&) override {
        ++preTranslated;
        return preTranslate_;
    }
    std::intptr_t Process(int& callDefault, const WINDOW_MESSAGE&) override {
        ++processed;
        if (clears_)
            callDefault = 0;
        return answer_;
    }
    int preTranslated = 0;
    int processed = 0;

private:
    int preTranslate_;
    bool clears_;
    std::intptr_t answer_;
};

const WINDOW_MESSAGE kMessage{nullptr, 0x0400, 1, 2};

// The engine's own parsers (the console's) answer 0 and leave the word alone,
// so the program's list behaves here as if it held only the test's parsers.
TEST(ApplicationParsersTest, WithoutParsersThatActEverythingFallsToTheDefault) {
    EXPECT_EQ(APPLICATION::PreTranslateMessage(kMessage), 0);
    int callDefault = 1;
    EXPECT_EQ(APPLICATION::DispatchWindowMessage(callDefault, kMessage), 0);
    EXPECT_EQ(callDefault, 1);
}

TEST(ApplicationParsersTest, DispatchAnswersForTheLastParserAfterWhichTheWordWasClear) {
    FIXED_PARSER handles(0, true, 5);
    FIXED_PARSER passes(0, false, 0);
    int callDefault = 1;
    EXPECT_EQ(APPLICATION::DispatchWindowMessage(callDefault, kMessage), 0);
    EXPECT_EQ(callDefault, 0);
    EXPECT_EQ(handles.processed, 1);
    EXPECT_EQ(passes.processed, 1);
}

TEST(ApplicationParsersTest, PreTranslateAsksEveryParserAndOrsTheAnswers) {
    FIXED_PARSER one(1, false, 0);
    FIXED_PARSER two(2, false, 0);
    FIXED_PARSER twice(0, false, 0);
    APPLICATION::RegisterParser(&twice);  // listed twice: called twice
    EXPECT_EQ(APPLICATION::PreTranslateMessage(kMessage), 3);
    EXPECT_EQ(one.preTranslated, 1);
    EXPECT_EQ(two.preTranslated, 1);
    EXPECT_EQ(twice.preTranslated, 2);
    APPLICATION::UnregisterParser(&twice);
    EXPECT_TRUE(APPLICATION::IsParserRegistered(&twice));
}

TEST(ApplicationParsersTest, AParserMayLeaveTheListWhileItIsCalled) {
    struct LEAVING : WINDOWS_MESSAGE_PARSER {
        std::intptr_t Process(int&, const WINDOW_MESSAGE&) override {
            APPLICATION::UnregisterParser(this);
            return 0;
        }
    } leaving;
    APPLICATION::RegisterParser(&leaving);
    FIXED_PARSER after(0, true, 9);
    int callDefault = 1;
    EXPECT_EQ(APPLICATION::DispatchWindowMessage(callDefault, kMessage), 9);
    EXPECT_FALSE(APPLICATION::IsParserRegistered(&leaving));
}

TEST(ApplicationParsersDeathTest, UnregisteringAnUnknownParserIsFatal) {
    struct NEVER_LISTED : WINDOWS_MESSAGE_PARSER {
        std::intptr_t Process(int&, const WINDOW_MESSAGE&) override { return 0; }
    } unknown;
    EXPECT_EXIT(APPLICATION::UnregisterParser(&unknown), ::testing::ExitedWithCode(3),
                "APPLICATION::UnregisterParser\\(0x[0-9a-f]+\\): parser was not registered\n");
}

TEST(ApplicationParsersTest, NodesComeTenToABlockAndLeaveWithTheLastParser) {
    struct IDLE : WINDOWS_MESSAGE_PARSER {
        std::intptr_t Process(int&, const WINDOW_MESSAGE&) override { return 0; }
    } parsers[12];
    APPLICATION_PARSERS::PARSER_LIST list;
    for (int i = 0; i < 10; ++i) list.Append(&parsers[i]);
    EXPECT_EQ(list.BlockCount(), 1);
    list.Append(&parsers[10]);
    EXPECT_EQ(list.BlockCount(), 2);
    EXPECT_EQ(list.Count(), 11);

    EXPECT_FALSE(list.Remove(&parsers[11]));
    for (int i = 10; i >= 0; i -= 2) EXPECT_TRUE(list.Remove(&parsers[i]));
    for (int i = 1; i < 10; i += 2) EXPECT_TRUE(list.Remove(&parsers[i]));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.BlockCount(), 0);
}

TEST(ApplicationParsersTest, TheApplicationPointerIsSetAndCleared) {
    APPLICATION application;
    EXPECT_EQ(APPLICATION::GetCurrent(), nullptr);
    APPLICATION::SetCurrent(&application);
    EXPECT_EQ(APPLICATION::GetCurrent(), &application);
    APPLICATION::ClearCurrent();
    EXPECT_EQ(APPLICATION::GetCurrent(), nullptr);
}

}  // namespace
