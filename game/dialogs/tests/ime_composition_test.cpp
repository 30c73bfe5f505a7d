#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "dialogs/text/ime_composition.h"
#include "platform/display/text_input.h"
#include "platform/system/codepage.h"

namespace {

// A keyboard control that writes down the composition events it receives.
class IME_RECORDER : public UI::CONTROL {
public:
    explicit IME_RECORDER(std::vector<std::string>& log) : CONTROL(UI::RECT{10, 10, 100, 30}, 1), log_(log) {
        owned = 1;
    }
    int WantsKeyboard() const override { return 1; }
    int OnImeStartComposition() override { return Note("start"); }
    int OnImeChangeComposition(const char* text, int cursor) override {
        return Note("change " + std::string(text) + " " + std::to_string(cursor));
    }
    int OnImeFinishComposition(const char* text) override { return Note("finish " + std::string(text)); }
    int OnImeCancelComposition() override { return Note("cancel"); }

private:
    int Note(const std::string& line) {
        log_.push_back(line);
        return 1;
    }
    std::vector<std::string>& log_;
};

class ImeComposition : public ::testing::Test {
protected:
    ImeComposition() {
        host.japanese = true;
        platform::SetAnsiCodePage(platform::kCodePageJapanese);
    }
    ~ImeComposition() override {
        UI::CloseAllDialogs();
        UI::SetImeParser(nullptr);
        platform::CloseInputMethod();
        platform::SetAnsiCodePage(previousCodePage);
    }
    // A dialog with one focused recorder.
    IME_RECORDER* OpenDialog(std::vector<std::string>& log) {
        auto* dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599});
        auto* recorder = new IME_RECORDER(log);
        dialog->SetFocus(recorder);
        return recorder;
    }
    // The input method as the program's parser sees it.
    bool Editing(const char* text, int cursor) {
        return parser.OnTextInput({platform::TEXT_INPUT_EVENT::KIND::Editing, text, cursor});
    }
    void UseParser() { UI::SetImeParser(&parser); }
    void Notify(int code, const char* text, int cursor) {
        subscriber.OnImeNotify(IME_NOTIFY{code, text, cursor});
    }

    unsigned previousCodePage = platform::GetAnsiCodePage();
    UI_TESTING::RECORDING_HOST host;
    UI::IME_SUBSCRIBER subscriber;
    IME_PARSER_MIN parser;
};

// Five hiragana, a to o, in UTF-8.
const char* const kFiveKana = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A";

TEST_F(ImeComposition, NotificationsBecomeDialogEventsInTheCodePage) {
    std::vector<std::string> log;
    OpenDialog(log);
    Notify(IME_NOTIFY::kStart, "", 0);
    // The cursor after the third of five double-byte characters: byte 6.
    Notify(IME_NOTIFY::kChange, kFiveKana, 3);
    Notify(IME_NOTIFY::kChange, kFiveKana, 9);  // beyond the text: 0
    Notify(IME_NOTIFY::kResult, "\xE3\x81\x82", 0);
    Notify(IME_NOTIFY::kEnd, "\xE3\x81\x82", 0);
    // An ended composition with an empty string is a cancel, not an empty finish.
    Notify(IME_NOTIFY::kStart, "", 0);
    Notify(IME_NOTIFY::kEnd, "", 0);
    const std::string kana = "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8";
    EXPECT_EQ(log, (std::vector<std::string>{"start", "change " + kana + " 6", "change " + kana + " 0",
                                             "finish \x82\xa0", "start", "cancel"}));
    EXPECT_EQ(subscriber.composing, 0);
}

TEST_F(ImeComposition, OnlyTheFocusedControlOfTheTopDialogInTheJapaneseSettingHearsIt) {
    std::vector<std::string> below, top;
    OpenDialog(below);
    IME_RECORDER* focused = OpenDialog(top);
    auto* other = new IME_RECORDER(top);  // not focused
    (void)other;
    Notify(IME_NOTIFY::kStart, "", 0);
    EXPECT_TRUE(below.empty());
    EXPECT_EQ(top, std::vector<std::string>{"start"});
    focused->Enable(0);  // a disabled control loses the focus and hears nothing
    Notify(IME_NOTIFY::kStart, "", 0);
    EXPECT_EQ(top.size(), 1u);

    UI::CloseAllDialogs();
    host.japanese = false;
    std::vector<std::string> plain;
    OpenDialog(plain);
    Notify(IME_NOTIFY::kStart, "", 0);
    EXPECT_TRUE(plain.empty());
}

TEST_F(ImeComposition, OpeningADialogCancelsTheCompositionInProgress) {
    UseParser();
    UI::ImeAttach();
    std::vector<std::string> log;
    OpenDialog(log);
    EXPECT_TRUE(Editing("ka", 2));
    ASSERT_TRUE(parser.IsComposing());
    new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    EXPECT_FALSE(parser.IsComposing());
    // The first dialog heard the start and the change; the cancel came when
    // the new dialog was already on top (its focus is empty).
    EXPECT_EQ(log, (std::vector<std::string>{"start", "change ka 2"}));
}

TEST_F(ImeComposition, TheToolkitKeepsTheInputMethodStateAcrossItsDialogs) {
    UseParser();
    // Unmanaged: nothing happens.
    UI::ImeSetState(1, 1);
    EXPECT_FALSE(parser.IsOpen());
    parser.Open();
    UI::ImeAttach();  // remembers it open
    ASSERT_TRUE(UI::ImeManaged());
    UI::ImeRelease();
    EXPECT_FALSE(parser.IsOpen());
    UI::ImeSetState(1, 1);  // restored open
    EXPECT_TRUE(parser.IsOpen());
    // Remembered closed: restore closes and does not cancel.
    parser.Close();
    UI::ImeRelease();
    parser.Open();
    EXPECT_TRUE(Editing("ka", 2));
    UI::ImeSetState(1, 1);
    EXPECT_FALSE(parser.IsOpen());
    UI::ResetIme();
}

TEST_F(ImeComposition, TextThatIsNotUtf8ConvertsToNothing) {
    CORE::STRING out = "kept";
    EXPECT_FALSE(UI::WideToMultiByte(out, "\xE3\x81"));
    EXPECT_STREQ(out.c_str(), "kept");
    EXPECT_TRUE(UI::WideToMultiByte(out, "\xEF\xBC\xA1"));  // full-width A
    EXPECT_STREQ(out.c_str(), "\x82\x60");
}

}  // namespace
