// The engine's hooks in the core and its version line.

#include "scene/objects/engine_hooks.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "core/base/fatal_error.h"
#include "core/runtime/events.h"
#include "core/runtime/wakeup.h"
#include "platform/display/display_mode.h"

namespace {

// Checks the state left by the program's start, so a test that removes the hooks has to install
// them again before it ends.
TEST(EngineHooksTest, TheStartedEngineHasItsHooksInTheCore) {
    EXPECT_TRUE(ENGINE::AreHooksInstalled());
    EXPECT_EQ(*CORE::FinalShutdownHook(), &ENGINE::Dying);
    EXPECT_EQ(*CORE::PreFatalHook(), &ENGINE::RestoreDisplay);
    EXPECT_NE(*CORE::EarlyPluginHook(), nullptr);
}

// The four places that may remove the hooks (three start-up levels and the
// static destruction) run the dying hook once between them.
TEST(EngineHooksTest, TheDyingHookRunsOnceWhateverCalmsDownFirst) {
    // The count covers the whole process, so the test compares against its value at the start and
    // not against a fixed number.
    const int before = ENGINE::GetDyingRunCount();
    {
        // A registry on its own channel wakes and calms only the three holders made here, not
        // those of the running program.
        CORE::EVENT_CHANNEL channel;
        CORE::WAKEUP_REGISTRY registry(&channel);
        WAKEUP<ENGINE::EIHELPER, -6667> early(registry);
        WAKEUP<ENGINE::EIHELPER, -6665> late(registry);
        WAKEUP<ENGINE::EIHELPER, 0> zero(registry);
        registry.WakeUpAll(INT_MAX);
        EXPECT_TRUE(ENGINE::AreHooksInstalled());
        registry.CalmDownAll(INT_MAX);
    }
    EXPECT_EQ(ENGINE::GetDyingRunCount(), before + 1);
    EXPECT_FALSE(ENGINE::AreHooksInstalled());
    EXPECT_EQ(*CORE::PreFatalHook(), nullptr);
    // Stands for the removal at static destruction. The hooks are already gone, so the dying hook
    // must not run again.
    ENGINE::RemoveHooks();
    EXPECT_EQ(ENGINE::GetDyingRunCount(), before + 1);
    ENGINE::InstallHooks();  // as the program's start left them
    EXPECT_EQ(*CORE::PreFatalHook(), &ENGINE::RestoreDisplay);
}

TEST(EngineHooksDeathTest, AFatalErrorRestoresTheDisplayBeforeTheMessageBox) {
    // The statement runs in a child process, so neither the observer nor the exit reaches other
    // tests. The anchored pattern fixes the order of the two lines.
    EXPECT_EXIT(
        {
            platform::SetDisplayRestoreObserver([](bool) { std::fputs("display restored\n", stderr); });
            CORE::FatalError("lost");
        },
        ::testing::ExitedWithCode(3), "^display restored\nFatal: lost\n$");
}

TEST(EngineHooksTest, RestoringTheDisplayIsSafeWithoutAWindow) {
    ENGINE::RestoreDisplay();
    ENGINE::RestoreDisplay();
}

TEST(EngineHooksTest, TheVersionLineIsBuiltOnce) {
    const char* first = ENGINE::GetVersionText();
    EXPECT_STREQ(first, "Oxlin Engine 1.6.166 RETAIL STANDALONE (Wed Feb 13 13:16:46 2002)");
    // Compares addresses, not text: the second call must return the same buffer.
    EXPECT_EQ(ENGINE::GetVersionText(), first);
}

TEST(EngineHooksTest, VersionLinesOfOtherBuilds) {
    // Kind 1 writes DEBUG, 2 writes RETAIL and 0 neither. A positive patch number gives PATCH, a
    // negative one BETA without the sign, and 0 nothing: kind 2 with patch -2 reads "BETA 2
    // RETAIL".
    const struct {
        int kind;
        int patch;
        const char* text;
    } cases[] = {{1, 0, "Oxlin Engine 1.6.166 DEBUG STANDALONE (Wed Feb 13 13:16:46 2002)"},
                 {0, 3, "Oxlin Engine 1.6.166 PATCH 3 STANDALONE (Wed Feb 13 13:16:46 2002)"},
                 {2, -2, "Oxlin Engine 1.6.166 BETA 2 RETAIL STANDALONE (Wed Feb 13 13:16:46 2002)"}};
    for (const auto& c : cases) {
        char text[128];
        ENGINE::FormatVersionText(text, sizeof text, 1, 6, 166, c.kind, c.patch);
        EXPECT_STREQ(text, c.text);
    }
}

}  // namespace
