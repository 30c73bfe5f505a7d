// The console's input variables, the application's message parsers and the
// special message parser with its Windows+Q hot key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys/console_input_variables.h"
#include "console/keys/input_path.h"
#include "console/language/console_registry.h"
#include "console/window/application_window.h"
#include "console/window/special_message_parser.h"
#include "core/runtime/settings.h"
#include "language_test_support.h"

namespace {

using CONSOLE::CONSOLE_SPECIAL_WINDOWS_MESSAGE_PARSER;

class ConsoleInputTest : public CONSOLE_LANGUAGE_TEST {
protected:
    void TearDown() override {
        CONSOLE::SetInputPathOpen(1);
        CORE::SetSetting("ocon", "0");
        CONSOLE::SetHotKeyRegistrar(nullptr);
        CONSOLE_LANGUAGE_TEST::TearDown();
    }
};

TEST_F(ConsoleInputTest, InputVariablesAreRegisteredWithTheirInitialValuesAndRemovedByPattern) {
    CONSOLE::UnregisterInputVariables();  // the console start-up may have made them
    CONSOLE::GetInputVariables() = CONSOLE::INPUT_VARIABLES();
    CONSOLE::RegisterInputVariables();
    const struct {
        const char* name;
        const char* value;
        int saved;
    } cases[] = {{"m_sensitivity", "1", 1},       {"m_rsensitivity", "1", 1}, {"m_wsensitivity", "1", 1},
                 {"j_sensitivity", "1", 1},       {"m_xsize", "0.12", 1},     {"m_ysize", "0.15", 1},
                 {"m_color", "(255,255,255)", 1}, {"m_alpha", "0.8", 1},      {"m_fps", "3", 1},
                 {"con_ipathopen", "TRUE", 0}};
    for (const auto& c : cases) {
        const CONSOLE::REGISTER_VARIABLE* entry = CONSOLE::FindVariable(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(ValueOf(c.name), c.value) << c.name;
        EXPECT_EQ(entry->saved, c.saved) << c.name;
    }

    CONSOLE::FindVariable("con_ipathopen")->Invoke("0");
    EXPECT_EQ(CONSOLE::IsInputPathOpen(), 0);
    CONSOLE::FindVariable("m_sensitivity")->Invoke("2.5");
    EXPECT_FLOAT_EQ(CONSOLE::GetInputVariables().mouseSensitivity, 2.5f);

    CONSOLE::UnregisterInputVariables();
    for (const auto& c : cases) EXPECT_EQ(CONSOLE::FindVariable(c.name), nullptr) << c.name;
    CONSOLE::GetInputVariables() = CONSOLE::INPUT_VARIABLES();
}

struct HOTKEY_CALL {
    WINDOW_HANDLE window;
    int id;
    int modifiers;
    int key;
    bool operator==(const HOTKEY_CALL&) const = default;
};
std::vector<HOTKEY_CALL> g_hotKeys;

int RecordHotKey(WINDOW_HANDLE window, int id, int modifiers, int key) {
    g_hotKeys.push_back({window, id, modifiers, key});
    return 1;
}

TEST_F(ConsoleInputTest, WithOconTheHotKeyTogglesTheInputPath) {
    ASSERT_NE(CONSOLE::GetSpecialMessageParser(), nullptr);
    EXPECT_TRUE(APPLICATION::IsParserRegistered(CONSOLE::GetSpecialMessageParser()));

    CORE::SetSetting("ocon", "1");
    CONSOLE::SetHotKeyRegistrar(RecordHotKey);
    g_hotKeys.clear();
    int windowA = 0, windowB = 0;
    int id = 0;
    {
        CONSOLE_SPECIAL_WINDOWS_MESSAGE_PARSER parser;
        id = parser.GetHotKeyId();
        ASSERT_NE(id, 0);
        EXPECT_TRUE(APPLICATION::IsParserRegistered(&parser));

        int passOn = 1;
        const WINDOW_MESSAGE hotKey{&windowA, WINDOW_MESSAGES::WM_HOTKEY, static_cast<std::uintptr_t>(id), 0};
        EXPECT_EQ(parser.Process(passOn, hotKey), 0);
        EXPECT_EQ(passOn, 1);
        EXPECT_EQ(CONSOLE::IsInputPathOpen(), 0);
        parser.Process(passOn, hotKey);
        EXPECT_EQ(CONSOLE::IsInputPathOpen(), 1);

        // Another hot key and other messages leave the path alone.
        parser.Process(passOn, WINDOW_MESSAGE{&windowA, WINDOW_MESSAGES::WM_HOTKEY, 1, 0});
        parser.Process(passOn, WINDOW_MESSAGE{&windowB, 0x0100, static_cast<std::uintptr_t>(id), 0});
        EXPECT_EQ(CONSOLE::IsInputPathOpen(), 1);

        // The hot key is registered once per new window.
        EXPECT_EQ(g_hotKeys, (std::vector<HOTKEY_CALL>{{&windowA, id, CONSOLE::HOTKEY_MOD_WIN, 'Q'},
                                                       {&windowB, id, CONSOLE::HOTKEY_MOD_WIN, 'Q'}}));
        EXPECT_EQ(parser.GetHotKeyWindow(), &windowB);

        // Through the application's dispatch: the message passes on.
        int dispatchedPassOn = 1;
        EXPECT_EQ(APPLICATION::DispatchWindowMessage(dispatchedPassOn, hotKey), 0);
        EXPECT_EQ(dispatchedPassOn, 1);
        EXPECT_EQ(CONSOLE::IsInputPathOpen(), 0);
    }
    // Gone from the application's list with the parser.
    int passOn = 1;
    CONSOLE::SetInputPathOpen(1);
    APPLICATION::DispatchWindowMessage(
        passOn, WINDOW_MESSAGE{&windowA, WINDOW_MESSAGES::WM_HOTKEY, static_cast<std::uintptr_t>(id), 0});
    EXPECT_EQ(CONSOLE::IsInputPathOpen(), 1);
}

TEST_F(ConsoleInputTest, WithoutOconTheParserNeverActs) {
    CONSOLE::SetHotKeyRegistrar(RecordHotKey);
    g_hotKeys.clear();
    CONSOLE_SPECIAL_WINDOWS_MESSAGE_PARSER parser;
    EXPECT_EQ(parser.GetHotKeyId(), 0);
    int window = 0;
    int passOn = 1;
    parser.Process(passOn, WINDOW_MESSAGE{&window, WINDOW_MESSAGES::WM_HOTKEY, 0, 0});
    EXPECT_TRUE(g_hotKeys.empty());
    EXPECT_EQ(CONSOLE::IsInputPathOpen(), 1);
}

// A parser that takes the messages it is told to.
class TAKING_PARSER : public WINDOWS_MESSAGE_PARSER {
public:
    explicit TAKING_PARSER(unsigned message, std::intptr_t answer) : message_(message), answer_(answer) {
        APPLICATION::RegisterParser(this);
    }
    ~TAKING_PARSER() override { APPLICATION::UnregisterParser(this); }
    int PreTranslate(const WINDOW_MESSAGE& message) override { return message.message == message_; }
    std::intptr_t Process(int& passOn, const WINDOW_MESSAGE& message) override {
        ++seen;
        if (message.message != message_)
            return 99;  // ignored: the flag stays set
        passOn = 0;
        return answer_;
    }
    int seen = 0;

private:
    unsigned message_;
    std::intptr_t answer_;
};

TEST_F(ConsoleInputTest, DispatchCallsEveryParserAndAnswersForTheOneThatHandledIt) {
    TAKING_PARSER first(0x400, 7);
    TAKING_PARSER second(0x401, 8);
    int passOn = 1;
    EXPECT_EQ(APPLICATION::DispatchWindowMessage(passOn, WINDOW_MESSAGE{nullptr, 0x401, 0, 0}), 8);
    EXPECT_EQ(passOn, 0);
    EXPECT_EQ(first.seen, 1);
    EXPECT_EQ(second.seen, 1);
    passOn = 1;
    EXPECT_EQ(APPLICATION::DispatchWindowMessage(passOn, WINDOW_MESSAGE{nullptr, 0x402, 0, 0}), 0);
    EXPECT_EQ(passOn, 1);
    EXPECT_EQ(APPLICATION::PreTranslateMessage(WINDOW_MESSAGE{nullptr, 0x400, 0, 0}), 1);
    EXPECT_EQ(APPLICATION::PreTranslateMessage(WINDOW_MESSAGE{nullptr, 0x402, 0, 0}), 0);

    APPLICATION::UnregisterParser(&first);
    EXPECT_FALSE(APPLICATION::IsParserRegistered(&first));
    APPLICATION::RegisterParser(&first);
}

}  // namespace
