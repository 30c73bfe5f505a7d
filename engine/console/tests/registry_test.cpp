// The console registry: registration, lookup by pattern, removal.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/language/console_registry.h"
#include "console/language/engine_variables.h"
#include "console/language/wrappers.h"
#include "language_test_support.h"

namespace {

using CONSOLE::FindVariables;
using CONSOLE::RegisterVariable;

// Registers entries under "t_" names and checks what lookups by name or mask find before and after
// changes and removals. Names sorts the names of a listing, so the tests that use it do not depend
// on the registry's own order. The registry is shared by the whole process, so the two tests that
// end it or empty it run their statements in a child process.
std::vector<std::string> Names(const CONSOLE::VARIABLE_LIST& list) {
    std::vector<std::string> names;
    for (const CONSOLE::REGISTER_VARIABLE* entry : list) names.emplace_back(entry->name.c_str());
    std::sort(names.begin(), names.end());
    return names;
}

class RegistryTest : public CONSOLE_LANGUAGE_TEST {
protected:
    // The numeric wrappers hold the addresses of these members. TearDown removes the entries
    // before the fixture is destroyed, so no entry is left pointing at them.
    float xsize_ = 0.12f, ysize_ = 0.15f, sensitivity_ = 1.0f;
};

TEST_F(RegistryTest, PatternsMatchCaseSensitively) {
    RegisterVariable("t_m_xsize", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&xsize_), 1, 0);
    RegisterVariable("t_m_ysize", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&ysize_), 1, 0);
    RegisterVariable("t_m_sensitivity", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&sensitivity_), 1, 0);

    EXPECT_EQ(Names(FindVariables("t_m_?size")), (std::vector<std::string>{"t_m_xsize", "t_m_ysize"}));
    // Case counts in plain names and in masks alike.
    EXPECT_TRUE(FindVariables("T_M_XSIZE").IsEmpty());
    EXPECT_TRUE(FindVariables("t_m_?SIZE").IsEmpty());
    EXPECT_EQ(Names(FindVariables("t_m_xsize")), (std::vector<std::string>{"t_m_xsize"}));
    EXPECT_EQ(FindVariables("t_m_*").Count(), 3);
}

TEST_F(RegistryTest, UnregisteringAPlainNameLeavesLongerNames) {
    RegisterVariable("t_font", "", CONSOLE::AUTOSTRING_WRAPPER("a"), 0, 0);
    RegisterVariable("t_font2", "", CONSOLE::AUTOSTRING_WRAPPER("b"), 0, 0);
    // A name without wildcards removes exactly that entry. Were it taken as a prefix, t_font2
    // would go too.
    CONSOLE::UnregisterVariables("t_font");
    EXPECT_EQ(Names(FindVariables("t_font*")), (std::vector<std::string>{"t_font2"}));
    CONSOLE::UnregisterVariables("t_nothing*");  // no match is no error
    CONSOLE::UnregisterVariables("t_font?");
    EXPECT_TRUE(FindVariables("t_font*").IsEmpty());
}

TEST_F(RegistryTest, TheRegistryKeepsItsOwnCopyOfTheWrapper) {
    {
        // The inner block destroys this wrapper before the entry is read, so "kept" can only come
        // from a copy.
        CONSOLE::AUTOSTRING_WRAPPER temporary("kept");
        RegisterVariable("t_copy", "+marked", temporary, 1, 0);
    }
    const CONSOLE::REGISTER_VARIABLE* entry = CONSOLE::FindVariable("t_copy");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::string(entry->GetValue()), "kept");
    EXPECT_EQ(std::string(entry->description), "+marked");
    EXPECT_EQ(entry->saved, 1);
    // Invoke writes to the registry's copy, and a new lookup by name sees the change.
    entry->Invoke("changed");
    EXPECT_EQ(ValueOf("t_copy"), "changed");
}

TEST_F(RegistryTest, CommandsAreNotVariables) {
    RegisterVariable("t_cmd", "", CONSOLE::CALL_WRAPPER0([] {}), 0, 0);
    const CONSOLE::REGISTER_VARIABLE* entry = CONSOLE::FindVariable("t_cmd");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->IsVariable());
    // A command can be found like a variable, but it has no value to give, so its value text is
    // empty.
    EXPECT_TRUE(entry->GetValue().IsEmpty());
}

using RegistryDeathTest = RegistryTest;

TEST_F(RegistryDeathTest, ASecondRegistrationOfANameIsFatal) {
    // The fatal error ends the child process with code 3 and the message on its error output; the
    // parent's registry never sees t_twice.
    EXPECT_EXIT(
        {
            RegisterVariable("t_twice", "", CONSOLE::AUTOSTRING_WRAPPER(), 0, 0);
            RegisterVariable("t_twice", "", CONSOLE::AUTOSTRING_WRAPPER(), 0, 0);
        },
        ::testing::ExitedWithCode(3), "t_twice: variable is already registered");
}

// Run in a child process: the shut-down empties the whole registry.
TEST_F(RegistryDeathTest, ConsoleShutdownRemovesEveryEntry) {
    // The child returns 0 only if echomode was there before Shutdown and nothing is left after it;
    // without the first check an empty registry at the start would pass as well. _Exit leaves at
    // once, without running destructors of static objects.
    EXPECT_EXIT(
        {
            CONSOLE::RegisterEngineVariables();
            RegisterVariable("t_left", "", CONSOLE::AUTOSTRING_WRAPPER(), 0, 0);
            const bool registered = CONSOLE::FindVariable("echomode") != nullptr;
            CONSOLE::Shutdown();
            std::_Exit(registered && FindVariables("*").IsEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
