/*
 * Drives the input-method console items by name and checks their effect on the chosen parser and
 * on the platform's input method. Both helpers look the item up in the registry on each call, so
 * the items must be registered first.
 */
#include <gtest/gtest.h>

#include "console/language/console_registry.h"
#include "platform/display/text_input.h"
#include "screen2d/keys/ime_console_items.h"
#include "screen2d/keys/ime_parsers.h"

namespace {

void Invoke(const char* name, const char* text) {
    const CONSOLE::REGISTER_VARIABLE* item = CONSOLE::FindVariable(name);
    // A fatal assertion leaves only this helper: the null is not used, but the calling test goes
    // on.
    ASSERT_NE(item, nullptr) << name;
    item->Invoke(text);
}

CORE::STRING Value(const char* name) {
    const CONSOLE::REGISTER_VARIABLE* item = CONSOLE::FindVariable(name);
    // The marker keeps a missing item apart from an item whose value is empty.
    return item ? item->GetValue() : CORE::STRING("<missing>");
}

TEST(ImeConsoleItems, ChooseOpenAndDropTheParser) {
    RegisterImeConsoleItems();  // an earlier test may have shut the console down
    EXPECT_STREQ(Value("IMEParsers"), "'NONE', 'MIN'");
    Invoke("IMECurParser", "MIN");
    EXPECT_STREQ(Value("IMECurParser"), "MIN");
    Invoke("IMEOpen", "");
    EXPECT_TRUE(platform::IsInputMethodOpen());
    Invoke("IMEClose", "");
    EXPECT_FALSE(platform::IsInputMethodOpen());
    Invoke("IMECurParser", "CHINESE");
    EXPECT_STREQ(Value("IMECurParser"), "MIN");
    Invoke("IMECurParser", "");
    EXPECT_STREQ(Value("IMECurParser"), "");
    Invoke("IMEOpen", "");  // no parser: nothing opens
    EXPECT_FALSE(platform::IsInputMethodOpen());
}

}  // namespace
