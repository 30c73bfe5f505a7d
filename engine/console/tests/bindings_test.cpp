#include "console/keys/bindings.h"

#include <gtest/gtest.h>

#include "console/keys/key_codes.h"
#include "input_test_support.h"

namespace {

using BINDINGS_TEST = CONSOLE_INPUT_TEST;

// "folder|key|command" of every binding, in list order, joined by "; ".
CORE::STRING ListText() {
    CORE::STRING text;
    for (auto* node = CONSOLE::GetBindings()->First(); node != nullptr; node = node->Next()) {
        if (!text.IsEmpty())
            text += "; ";
        text += CORE::STRING().Format("%s|%s|%s", node->value.folder.c_str(),
                                      CONSOLE::KeyName(node->value.key).c_str(), node->value.command.c_str());
    }
    return text;
}

TEST_F(BINDINGS_TEST, BindReplacesInTheCurrentFolderAndAppendsElsewhere) {
    const int altF4 = CONSOLE::ParseKeyName("alt+f4");
    CONSOLE::Bind(CONSOLE::KEY_A, "one");
    CONSOLE::Bind(altF4, "quit");
    CONSOLE::Bind(CONSOLE::KEY_A, "two");
    CONSOLE::SetBindFolder("menu");
    CONSOLE::Bind(CONSOLE::KEY_A, "three");
    CONSOLE::Bind(-1, "ignored");
    EXPECT_STREQ(ListText().c_str(), "game|A|two; game|ALT+F4|quit; menu|A|three");

    CONSOLE::Unbind(CONSOLE::KEY_A);  // only the one in "menu"
    CONSOLE::Unbind(CONSOLE::KEY_B);  // none: nothing happens
    CONSOLE::Unbind(-1);
    EXPECT_STREQ(ListText().c_str(), "game|A|two; game|ALT+F4|quit");
    CONSOLE::SetBindFolder("game");
    CONSOLE::Unbind(altF4);  // a negative code is a key like any other
    EXPECT_STREQ(ListText().c_str(), "game|A|two");
}

TEST_F(BINDINGS_TEST, UnbindFolderMatchesFoldersWithoutCase) {
    for (const char* folder : {"game", "Menu", "menu2", "map"}) {
        CONSOLE::SetBindFolder(folder);
        CONSOLE::Bind(CONSOLE::KEY_A, folder);
    }
    CONSOLE::UnbindFolder("MENU*");
    EXPECT_STREQ(ListText().c_str(), "game|A|game; map|A|map");
    CONSOLE::UnbindFolder("*");
    EXPECT_TRUE(CONSOLE::GetBindings()->IsEmpty());
}

TEST_F(BINDINGS_TEST, EveryChangeOfTheListSetsTheChangedFlag) {
    const auto changes = [](auto operation) {
        CONSOLE::SetBindingsChanged(0);
        operation();
        return CONSOLE::GetBindingsChanged();
    };
    EXPECT_EQ(changes([] { CONSOLE::Bind(CONSOLE::KEY_A, "x"); }), 1);
    EXPECT_EQ(changes([] { CONSOLE::Bind(CONSOLE::KEY_A, "y"); }), 1);
    EXPECT_EQ(changes([] { CONSOLE::Unbind(CONSOLE::KEY_B); }), 0);
    EXPECT_EQ(changes([] { CONSOLE::Unbind(CONSOLE::KEY_A); }), 1);
    EXPECT_EQ(changes([] { CONSOLE::UnbindAll(); }), 0);
}

TEST_F(BINDINGS_TEST, ScriptLinesKeepEachBindingInItsFolder) {
    CONSOLE::Bind(CONSOLE::ParseKeyName("ctrl+a"), "echo \"hi\"");
    CONSOLE::SetBindFolder("menu");
    CONSOLE::Bind(CONSOLE::KEY_F1, "help *");
    CONSOLE::SetBindFolder("map");
    CONSOLE::Bind(CONSOLE::KEY_SPACE, "x");

    CORE::STRING all;
    CONSOLE::AppendBindingScriptLines(all, "*");
    EXPECT_STREQ(all.c_str(),
                 "bind \"game/CTRL+A\" \"echo \\\"hi\\\"\"\n"
                 "bind \"menu/F1\" \"help *\"\n"
                 "bind \"map/SPACE\" \"x\"\n");

    EXPECT_STREQ(CONSOLE::BindingsScript("M*").c_str(),
                 "// Bindings in folder \"M*\"\n"
                 "// This file was generated automagically by \"savebindings\" console command\n"
                 "unbindfolder \"M*\"\n"
                 "bind \"menu/F1\" \"help *\"\n"
                 "bind \"map/SPACE\" \"x\"\n");
}

}  // namespace
