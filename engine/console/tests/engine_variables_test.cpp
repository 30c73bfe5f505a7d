// Console start-up entries, the core items the application registers, and
// the render reports.

#include "console/language/engine_variables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys/key_names.h"
#include "console/language/command_language.h"
#include "console/language/core_console_items.h"
#include "console/language/start_script.h"
#include "console/output/console_output.h"
#include "console/output/edit_line.h"
#include "console/output/line_echo.h"
#include "console/output/render_reports.h"
#include "core/base/engine_clock.h"
#include "core/maths/algebra.h"
#include "core/runtime/events.h"
#include "core/runtime/settings.h"
#include "core/runtime/version.h"
#include "language_test_support.h"

namespace {

using Lines = std::vector<std::string>;
using CONSOLE::Execute;

// Counts the initialization events. Constructing one is all the test does to subscribe, so it has
// to exist before StartConsole raises the event.
struct INIT_COUNTER : subscriber2<CONSOLE::CONSOLE_INITIALIZATION_EVENT> {
    int calls = 0;
    void OnEvent(CONSOLE::CONSOLE_INITIALIZATION_EVENT*) override { ++calls; }
};

class EngineVariablesTest : public CONSOLE_LANGUAGE_TEST {
protected:
    // Undoes what the tests switch on, such as the pad emulation and the open panel, and leaves
    // the base fixture's own cleanup for last. Without it, registered entries and changed flags
    // would carry over into the next test.
    void TearDown() override {
        // What the start registered, the input variables of its event included.
        CONSOLE::Shutdown();
        CONSOLE::Open(0);
        CONSOLE::UnregisterCoreConsoleItems();
        *CONSOLE::PadEmulationFlag() = 0;
        *CONSOLE::EchoModeFlag() = 1;
        CONSOLE_LANGUAGE_TEST::TearDown();
    }
};

TEST_F(EngineVariablesTest, StartUpRegistersTheConsoleEntries) {
    INIT_COUNTER counter;
    CONSOLE::StartConsole();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(TakePrinted(), (Lines{"con: initialized"}));

    EXPECT_EQ(ValueOf("con_version"), CORE::GetBuildBanner());
    // One string holds several commands separated by ';'. The value given to con_version is
    // ignored, which the unchanged banner below shows, while the other three take effect.
    Execute("con_version other; bind_dir menu; xbox_emulation on; echomode off", 1);
    EXPECT_EQ(ValueOf("con_version"), CORE::GetBuildBanner());
    EXPECT_EQ(std::string(CONSOLE::GetBindFolder()), "menu");
    EXPECT_TRUE(CONSOLE::IsPadEmulationOn());
    EXPECT_FALSE(CONSOLE::IsEchoModeOn());
    Execute("help echomode; help bind_dir; help render_caps", 1);
    EXPECT_EQ(Printed(), (Lines{"VS  echomode: ", "VS  bind_dir: ", "F   render_caps: "}));
}

TEST_F(EngineVariablesTest, ConOpenOpensAndClosesThePanel) {
    CONSOLE::StartConsole();
    TakePrinted();
    Execute("con_open 1", 1);
    EXPECT_EQ(CONSOLE::IsOpen(), 1);
    EXPECT_EQ(ValueOf("con_open"), "TRUE");
    Execute("con_open 0", 1);
    EXPECT_EQ(CONSOLE::IsOpen(), 0);
}

TEST_F(EngineVariablesTest, TheStartScriptSettingNamesAQuotedExecLine) {
    struct CASE {
        const char* setting;
        const char* line;
    };
    // The quotes keep the name in one piece. Without them "my start; quit" would be split at the
    // ';' and run quit as a command of its own. An empty setting gives an empty line, not an exec
    // without a name.
    for (const CASE& c : {CASE{"", ""}, CASE{"start.cfg", "exec \"start.cfg\""},
                          CASE{"my start; quit", "exec \"my start; quit\""}}) {
        CORE::SetSetting("exec", c.setting);
        EXPECT_EQ(std::string(CONSOLE::StartScriptLine()), c.line) << c.setting;
    }
    // The setting outlives the test and the fixture does not reset it, so it is emptied here.
    CORE::SetSetting("exec", "");
}

TEST_F(EngineVariablesTest, TheLineEchoSeesEveryPrintedLine) {
    // The lambda below captures nothing and can reach the list only because it is static. A static
    // also keeps its contents between runs of the test, hence the clear.
    static std::vector<std::string> echoed;
    echoed.clear();
    const CONSOLE::LINE_ECHO previous =
        CONSOLE::SetLineEcho([](const char* line) { echoed.push_back(line); });
    CONSOLE::Printf("notice %d", 1);
    CONSOLE::PrintfText("listing");
    const int capacity = CONSOLE::GetCapacity();
    CONSOLE::SetCapacity(0);  // no visible line: still echoed
    CONSOLE::PrintfInfo("report");
    // The capacity and the earlier echo are both put back, so that later prints neither vanish nor
    // land in this list.
    CONSOLE::SetCapacity(capacity);
    CONSOLE::SetLineEcho(previous);
    EXPECT_EQ(echoed, (Lines{"notice 1", "listing", "report"}));
}

TEST_F(EngineVariablesTest, CoreItems) {
    CONSOLE::RegisterCoreConsoleItems();
    Execute("stable_fps 25", 1);
    // Read through the engine's own function, which shows that the console item changes the real
    // setting and not a copy.
    EXPECT_EQ(GetStableFps(), 25);
    Execute("stable_fps 0", 1);
    EXPECT_EQ(ValueOf("stable_fps"), "0");
    // Only the beginning of the list is compared, so further levels may follow the entry for level
    // 0.
    EXPECT_EQ(ValueOf("algebra_levels").rfind("'0: Intel Pentium or compatible'", 0), 0u);
    Execute("algebra_level 0", 1);
    EXPECT_EQ(ValueOf("algebra_level"), "0");
}

// Reports fixed values, so the printed lines can be compared word for word. Fields it does not set
// keep what the caller put there, as the display mode of -1 in the report shows.
class FAKE_RENDER : public CONSOLE::RENDER_INFO_SOURCE {
public:
    CORE::STRING GetRenderName() override { return "FakeRender"; }
    void GetCapsReport(CONSOLE::RENDER_CAPS_REPORT& out) override {
        out.interfaceName = "FakeRender";
        out.alphaBits = 8;
        out.redBits = out.greenBits = out.blueBits = 8;
        out.depthBits = 24;
        // Requested values and device values are set for different fields on purpose. VSync is
        // requested but not offered by the device and prints as "ENABLED (UNSUPPORTED)"; the
        // texture size is known only for the device and prints as "0 (4096)".
        out.requested.vsync = 1;
        out.requested.textureFilter = 5;
        out.device.maxTextureSize = 4096;
    }
    // Adds to the caller's totals and does not overwrite them. The bytes come to 1572864, which is
    // one and a half times 1048576 and prints as "1.50M".
    void EnumerateResources(int& count, int& bytes) override {
        count += 3;
        bytes += 3 * 1048576 / 2;
    }
};

TEST_F(EngineVariablesTest, RenderReports) {
    // With no render source set, the state report still prints its totals as zero and the caps
    // report prints a single line saying so.
    CONSOLE::PrintRenderState();
    CONSOLE::PrintRenderCaps();
    EXPECT_EQ(TakePrinted(), (Lines{"Render resources enumerated", "(0 resources, 0.00M vmem)",
                                    "render_caps: no render interface"}));
    FAKE_RENDER render;
    CONSOLE::SetRenderInfoSource(&render);
    EXPECT_EQ(std::string(CONSOLE::GetRenderName()), "FakeRender");
    CONSOLE::PrintRenderState();
    CONSOLE::PrintRenderCaps();
    // Done before the checks, because the source is a local object and a failed ASSERT leaves the
    // test at once. The console would otherwise keep a pointer to a destroyed object.
    CONSOLE::SetRenderInfoSource(nullptr);
    const Lines lines = Printed();
    // Two lines come from the state report and 26 from the caps report. The check must stop the
    // test on failure, since indexes up to 27 are read next.
    ASSERT_EQ(lines.size(), 28u);
    EXPECT_EQ(lines[1], "(3 resources, 1.50M vmem)");
    EXPECT_EQ(lines[2], "Render interface [FakeRender]");
    EXPECT_EQ(lines[3], "Display mode: -1 (window mode)");
    EXPECT_EQ(lines[4], "Pixel format: ARGB=8+8+8+8 Z=24 S=0");
    EXPECT_EQ(lines[6], "  VSync:                 ENABLED (UNSUPPORTED)");
    EXPECT_EQ(lines[12], "  MaxTextureSize:        0 (4096)");
    EXPECT_EQ(lines[16], "  Texture filter:        LINEAR_MIPMAP_LINEAR");
    EXPECT_EQ(lines[27], "VB color format: ");
}

}  // namespace
