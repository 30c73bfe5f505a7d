#include "testbed/testbed_commands.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "cockpit/view_host.h"
#include "console/language/command_language.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "core/base/engine_clock.h"
#include "core/runtime/events.h"
#include "core/runtime/exception.h"
#include "core/text/path.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission_condition_table.h"
#include "planes/core/player_plane.h"
#include "platform/d8/gl_device.h"
#include "render/frontend/render_frontend_events.h"
#include "scene/objects/scene_object.h"
#include "testbed/state_probe.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace TESTBED {

namespace {

struct SCHEDULED_LINE {
    int frame = 0;
    std::string line;
};

enum class DRAWS { ON, OFF, SHOTS };

struct TESTBED_STATE {
    bool registered = false;
    int frames = 0;
    DRAWS draws = DRAWS::ON;
    int lastShot = 0;  // the frame of the last picture line run
    int lastClockUpdate = -1;
    std::vector<SCHEDULED_LINE> scheduled;  // in the order given
    // Every probe file's lines written in this run.
    std::map<std::string, std::string> probeFiles;
};

TESTBED_STATE& State() {
    static TESTBED_STATE state;
    return state;
}

// The KEEP_TESTBED_STATE objects alive.
int g_keeping = 0;

// The end of each scene counts a frame once per clock update (a frame may
// end more than one scene).
struct FRAME_WATCH : subscriber2<RENDER::ENGINE_FLIP_EVENT> {
    void OnEvent(RENDER::ENGINE_FLIP_EVENT*) override { OnFrameDrawn(); }
};

FRAME_WATCH& Watch() {
    static FRAME_WATCH watch;
    return watch;
}

void WriteProbe(const CORE::STRING& argument) {
    const std::string name = argument.c_str();
    if (name.empty()) {
        CONSOLE::Printf("testbed_probe: no file named");
        return;
    }
    std::string& text = State().probeFiles[name];
    for (const std::string& line : ProbeLines(State().frames)) text += line + "\n";
    try {
        // A relative name is a file of the program's folder; a POSIX path
        // goes through the disk's "!UNC" folder.
        GCPTR<VFS::OSTREAM> stream =
            VFS::OpenOutputStream(VFS::FromWin32Path(name.c_str()), VFS::CREATE_PATH);
        stream->Write(text.data(), static_cast<int>(text.size()));
        stream->Close();
    } catch (const CORE::Exception& error) {
        CONSOLE::Printf("testbed_probe: %s", error.Message().c_str());
    }
}

// The key testbed_hide hides models with.
const char kHiddenByTestbed = 0;

void HideModel(const CORE::STRING& argument) {
    const std::string what = argument.c_str();
    OBJECT* model = nullptr;
    // Outside a flight there is no cockpit to hide.
    COCKPIT::VIEW_HOST* view = GAME::Installed<COCKPIT::VIEW_HOST>();
    if (what == "cockpit" && view != nullptr)
        model = view->CockpitModel();
    else if (what == "player" && PLANES::PLAYER_PLANE::Current() != nullptr)
        model = PLANES::PLAYER_PLANE::Current()->Model();
    if (model == nullptr) {
        CONSOLE::Printf("testbed_hide: no %s model", what.c_str());
        return;
    }
    model->SetHiddenBy(true, &kHiddenByTestbed);
}

// Takes the player's plane out of the world and starts it again in the air
// at the point, level along the heading (degrees clockwise from +y), so a
// picture can look at what lies far from its airfield.
void PlacePlayer(const CORE::STRING& argument) {
    float x = 0, y = 0, z = 0, heading = 0;
    char rest = 0;
    if (std::sscanf(argument.c_str(), "%f,%f,%f,%f%c", &x, &y, &z, &heading, &rest) != 4 ||
        !std::isfinite(x + y + z + heading)) {
        CONSOLE::Printf("testbed_place: \"<x>,<y>,<z>,<heading>\" expected, not \"%s\"", argument.c_str());
        return;
    }
    PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    if (plane == nullptr) {
        CONSOLE::Printf("testbed_place: no player's plane");
        return;
    }
    const float radians = heading * 0.017453292519943295f;
    const VECTOR3 position{x, y, z}, direction{std::sin(radians), std::cos(radians), 0.0f};
    plane->LeaveWorld();
    plane->PlaceForStart(false, &position, &direction);
}

// Starts a condition of the running mission's table, as a mission script
// does, so the probe can count its polls.
void StartCondition(const CORE::STRING& argument) {
    const std::string text = argument.c_str();
    char* end = nullptr;
    const long id = std::strtol(text.c_str(), &end, 10);
    const char* rest = end;
    const long value = std::strtol(rest, &end, 10);
    if (rest == text.c_str() || end == rest || *end != '\0' || id < MISSION_CONDITIONS::kFirstId ||
        id > MISSION_CONDITIONS::kLastId || value < INT32_MIN || value > INT32_MAX) {
        CONSOLE::Printf("testbed_condition: \"<id 1-34> <argument>\" expected, not \"%s\"", text.c_str());
        return;
    }
    MISSION_CONDITION_TABLE* table = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningConditions();
    if (table == nullptr) {
        CONSOLE::Printf("testbed_condition: no mission runs");
        return;
    }
    table->Start(static_cast<int>(id), static_cast<std::int32_t>(value));
}

// The argument as a whole number from lowest to highest, or false after
// telling the console what the command expected.
bool WholeArgument(const CORE::STRING& argument, const char* command, const char* expected, long lowest,
                   long highest, long& value) {
    const std::string text = argument.c_str();
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() && *end == '\0' && value >= lowest && value <= highest)
        return true;
    CONSOLE::Printf("%s: \"%s\" expected, not \"%s\"", command, expected, text.c_str());
    return false;
}

// Ends the process through the C library's exit() there and then, as the
// display library does when the display connection is lost: what outlives
// the run (statics, the loaded world) must take itself down in order.
void ExitNow(const CORE::STRING& argument) {
    long status = 0;
    if (WholeArgument(argument, "testbed_exit", "<status 0-255>", 0, 255, status))
        std::exit(static_cast<int>(status));
}

// Moves the game clock on by the milliseconds given through the system
// clock's sleep: a fixed-frame run's clock jumps at once (the next frame
// takes the time as its own), a real-time run sleeps. Lets a run reach the
// game's long waits (a copy's 25 s of silence) in a few frames.
void SkipClock(const CORE::STRING& argument) {
    long milliseconds = 0;
    if (WholeArgument(argument, "testbed_clock_skip", "<milliseconds 1-600000>", 1, 600000, milliseconds))
        GAME::GAME_TIME::SleepReal(static_cast<std::uint32_t>(milliseconds));
}

// The frames drawn before each picture in "shots" mode: what follows the
// picture from frame to frame (the glare's fade, read back from the depth
// buffer) settles in them.
constexpr int kFramesDrawnBeforeShot = 10;

bool IsShot(const SCHEDULED_LINE& scheduled) {
    return scheduled.line.find("screenshot") != std::string::npos;
}

// Whether the next frame is rasterised in "shots" mode: within the frames
// before a scheduled picture, or up to two after one taken (the capture
// reads the frame after the line ran).
bool ShotFrameAhead(const TESTBED_STATE& s) {
    const int next = s.frames + 1;
    if (s.lastShot > 0 && next <= s.lastShot + 2)
        return true;
    for (const SCHEDULED_LINE& scheduled : s.scheduled)
        if (IsShot(scheduled) && next >= scheduled.frame - kFramesDrawnBeforeShot &&
            next <= scheduled.frame + 2)
            return true;
    return false;
}

void ApplyDrawsMode() {
    const TESTBED_STATE& s = State();
    D8::DropGlDraws(s.draws == DRAWS::OFF || (s.draws == DRAWS::SHOTS && !ShotFrameAhead(s)));
}

// Rasterises every frame ("on"), none ("off", the device takes the draws and
// does nothing with them) or only the frames near the pictures scheduled
// with testbed_at ("shots"): a long run on a software GL costs its drawing.
void SetDraws(const CORE::STRING& argument) {
    const std::string text = argument.c_str();
    DRAWS& draws = State().draws;
    if (text == "on")
        draws = DRAWS::ON;
    else if (text == "off")
        draws = DRAWS::OFF;
    else if (text == "shots")
        draws = DRAWS::SHOTS;
    else
        CONSOLE::Printf("testbed_draws: \"on\", \"off\" or \"shots\" expected, not \"%s\"", text.c_str());
    ApplyDrawsMode();
}

void ScheduleLine(const CORE::STRING& argument) {
    const std::string text = argument.c_str();
    char* end = nullptr;
    const long frame = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || frame < 1 || frame > 1000000 || *end != ' ') {
        CONSOLE::Printf("testbed_at: \"<frame> <line>\" expected, not \"%s\"", text.c_str());
        return;
    }
    Watch();
    State().scheduled.push_back(SCHEDULED_LINE{static_cast<int>(frame), end + 1});
    if (State().draws == DRAWS::SHOTS)
        ApplyDrawsMode();
}

}  // namespace

int FramesDrawn() {
    return State().frames;
}

void OnFrameDrawn() {
    TESTBED_STATE& s = State();
    if (!s.registered || g_EngineClock.updateCount == s.lastClockUpdate)
        return;
    s.lastClockUpdate = g_EngineClock.updateCount;
    ++s.frames;
    std::vector<SCHEDULED_LINE> due;
    std::vector<SCHEDULED_LINE> later;
    for (SCHEDULED_LINE& scheduled : s.scheduled)
        (scheduled.frame <= s.frames ? due : later).push_back(scheduled);
    s.scheduled.swap(later);
    for (const SCHEDULED_LINE& scheduled : due)
        if (IsShot(scheduled))
            s.lastShot = s.frames;
    for (const SCHEDULED_LINE& scheduled : due) {
        try {
            CONSOLE::Execute(scheduled.line.c_str(), 1);
        } catch (const CORE::Exception& error) {
            CONSOLE::Printf("testbed_at: %s", error.Message().c_str());
        }
    }
    if (s.draws == DRAWS::SHOTS)
        ApplyDrawsMode();
}

KEEP_TESTBED_STATE::KEEP_TESTBED_STATE() {
    ++g_keeping;
}

KEEP_TESTBED_STATE::~KEEP_TESTBED_STATE() {
    --g_keeping;
}

void RegisterTestbedCommands() {
    if (g_keeping == 0)
        State() = TESTBED_STATE{};
    State().registered = true;
    Watch();
    CONSOLE::RegisterVariable("testbed_probe", "writes the state probe's lines to a file: \"<file>\"",
                              CONSOLE::CALL_WRAPPER1(&WriteProbe), 0);
    CONSOLE::RegisterVariable("testbed_hide", "hides a model from the picture: \"cockpit\" or \"player\"",
                              CONSOLE::CALL_WRAPPER1(&HideModel), 0);
    CONSOLE::RegisterVariable("testbed_at", "runs a console line at a frame: \"<frame> <line>\"",
                              CONSOLE::CALL_WRAPPER1(&ScheduleLine), 0);
    CONSOLE::RegisterVariable("testbed_condition", "starts a mission condition: \"<id> <argument>\"",
                              CONSOLE::CALL_WRAPPER1(&StartCondition), 0);
    CONSOLE::RegisterVariable("testbed_place",
                              "starts the player's plane in the air: \"<x>,<y>,<z>,<heading>\"",
                              CONSOLE::CALL_WRAPPER1(&PlacePlayer), 0);
    CONSOLE::RegisterVariable("testbed_draws",
                              "rasterises the frames: \"on\", \"off\" or \"shots\" (near the pictures)",
                              CONSOLE::CALL_WRAPPER1(&SetDraws), 0);
    CONSOLE::RegisterVariable("testbed_exit", "ends the process through exit() at once: \"<status>\"",
                              CONSOLE::CALL_WRAPPER1(&ExitNow), 0);
    CONSOLE::RegisterVariable("testbed_clock_skip",
                              "moves the game clock on: \"<milliseconds>\" (a fixed-frame run jumps)",
                              CONSOLE::CALL_WRAPPER1(&SkipClock), 0);
}

void UnregisterTestbedCommands() {
    CONSOLE::UnregisterVariables("testbed_probe");
    CONSOLE::UnregisterVariables("testbed_at");
    CONSOLE::UnregisterVariables("testbed_hide");
    CONSOLE::UnregisterVariables("testbed_condition");
    CONSOLE::UnregisterVariables("testbed_exit");
    CONSOLE::UnregisterVariables("testbed_place");
    CONSOLE::UnregisterVariables("testbed_draws");
    CONSOLE::UnregisterVariables("testbed_clock_skip");
    if (g_keeping != 0) {
        State().registered = false;
        return;
    }
    D8::DropGlDraws(false);
    State() = TESTBED_STATE{};
}

}  // namespace TESTBED
