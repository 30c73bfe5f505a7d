// The application's engine start, frame, shut-down and video-mode change.

#include <cstdio>

#include "base/interfaces.h"
#include "console/language/console_queue.h"
#include "console/language/engine_variables.h"
#include "console/output/console_draw.h"
#include "console/output/console_output.h"
#include "console/output/performance_counters.h"
#include "core/base/engine_clock.h"
#include "core/base/fatal_error.h"
#include "core/runtime/events.h"
#include "core/runtime/exception.h"
#include "core/runtime/settings.h"
#include "film/player/film_player.h"
#include "film/player/screenshots.h"
#include "input/console_input_handlers.h"
#include "input/peripherals.h"
#include "platform/display/message_box.h"
#include "render/capture/capture.h"
#include "render/device/geometry_backlog.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "scene/controllers/info_panel.h"
#include "scene/view/world.h"
#include "screen2d/keys/keyboard.h"
#include "screen2d/managers/screen_flush.h"
#include "setup/openal_sound_device.h"
#include "setup/setup_events.h"
#include "setup/sound_devices.h"
#include "shell/application/chopper_application.h"
#include "shell/application/engine_parts.h"
#include "shell/application/fixed_frame_run.h"
#include "shell/application/render_choice.h"
#include "shell/frame/frame_hooks.h"
#include "shell/frame/frame_object.h"
#include "shell/frame/game_console_items.h"
#include "shell/frame/timers_report.h"
#include "testbed/testbed_commands.h"

namespace {

void RaiseFreeHashEvent() {
    REGISTRY::FREEHASH_EVENT event;
    subscriber2<REGISTRY::FREEHASH_EVENT>::Send(event);
    TEXTURE_ANIMATION::ClearPrototypes();
}

void SendDeinitialize() {
    SUBSYSTEMS_SETUP::DEINITIALIZE_EVENT event;
    subscriber2<SUBSYSTEMS_SETUP::DEINITIALIZE_EVENT>::Send(event);
}

// The engine's own sound (the scenes' positional sounds): the system's
// devices offered, the saved choice started on the main window. The
// de-initialise event stops it.
void StartEngineSound() {
    RegisterSoundFactory(&OPENAL_SOUND::Factory());
    SUBSYSTEMS_SETUP::StartAudio(SUBSYSTEMS_SETUP::EngineSettingsFolder());
}

bool IsShowing() {
    const APP_STATE& app = AppState();
    return app.active && !app.minimised;
}

// The console items and commands of the game and of its later parts.
void RegisterConsoleItems() {
    RegisterGameConsoleItems();
    RegisterEngineParts();
}

void UnregisterConsoleItems() {
    UnregisterEngineParts();
    UnregisterGameConsoleItems();
}

// Fog off and the cursor in the middle of the screen rectangle.
void PrepareScreen() {
    RENDER::EnableFog(0);
    if (AppState().window) {
        const RENDER::SCREEN_RECT& screen = RENDER::GetScreenRect();
        AppState().window->WarpCursor((screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2);
    }
}

void DrawFrameLensFlare() {
    if (RENDER::IsSunLightEnabled())
        DrawWorldLensFlare(SunFlareMatrix(RENDER::GetSunLight().direction));
}

void DrawPanel() {
    int& info = InfoPanelSettings().info;
    const int saved = info;
    info = saved != 0 && IsShowing() ? 1 : 0;
    DrawInfoPanel(PanelColorArgb(), GameConsoleValues().panelFontSize, 0.8f);
    info = saved;
}

void TakeRequestedPictures() {
    FRAME_REQUESTS& requests = FrameRequests();
    if (requests.screenshot) {
        SCREENSHOTS::TakeScreenshot();
        requests.screenshot = false;
    }
    if (requests.filmSlide) {
        SCREENSHOTS::TakeFilmSlide();
        requests.filmSlide = false;
    }
}

}  // namespace

int CHOPPER_APPLICATION::StartEngine() {
    APP_STATE& app = AppState();
    app.frameObject.reset(CreateFrameObject());
    if (!ChooseRender()) {
        RaiseFreeHashEvent();
        SendDeinitialize();
        return 0;
    }
    app.engineStarted = true;
    StartEngineSound();
    app.frameRateMeter = std::make_unique<FRAME_RATE_COUNTER>();
    app.frameRateMeter->Start();
    PrepareScreen();
    CONSOLE::RegisterEngineVariables();
    // A report, listed in the open console: a notice would stand over every
    // screen of the game (the lobby's first tab, the flight's data lines)
    // until thirty-one more notices pushed it out.
    CONSOLE::PrintfInfo("con: initialized");
    *CONSOLE::EchoModeFlag() = 0;
    RegisterConsoleItems();
    app.frameLimit = CORE::GetIntSetting("framelimit", 0);
    StartFixedFrameRun();
    app.frameObject->ParseCommandLine();
    CONSOLE::StartPerformanceCounters();
    return 1;
}

void CHOPPER_APPLICATION::Frame() {
    APP_STATE& app = AppState();
    AdvanceFrameClock();
    if (app.frameRateMeter)
        app.frameRateMeter->Update();
    PERIPHERALS::Poll();
    GAME::KEYBOARD::PollJoystickKeys(static_cast<std::uint32_t>(PERIPHERALS::g_JoystickButtons),
                                     PERIPHERALS::g_Hat);
    CONSOLE::PollInput();
    CONSOLE::RunQueue();
    if (IsShowing()) {
        SCENE_FRAME::Begin("Genit");
        // The loaded world first (nothing without one): the game's screens
        // and the console draw over it.
        WORLD::RenderCurrentFrame();
    }
    const SCREEN_FLUSH_COUNTS flushesBefore = ScreenFlushCounts();
    if (app.frameObject) {
        CONSOLE::PERF_SCOPE scope(CONSOLE::GetPerfCounter(CONSOLE::PERF_TIPA_SCRIPT_OGC));
        app.frameObject->Step();
    }
    // The flying and film frames end their 2D drawing themselves; a step
    // without such a frame (the start-up's loading texts, the lobby's boxes)
    // has its texts and lines drawn here, under the console.
    const SCREEN_FLUSH_COUNTS& flushes = ScreenFlushCounts();
    if (IsShowing() && flushes.drawn == flushesBefore.drawn && flushes.discarded == flushesBefore.discarded)
        FlushScreenDrawing();
    DrawFrameLensFlare();
    int* counters = RENDER::GetFrameCounters();
    counters[0] = counters[1] = 0;
    TimersReport();
    DrawPanel();
    if (!IsShowing())
        return;
    CONSOLE::Draw();
    SCENE_FRAME::End("Genit");
    TakeRequestedPictures();
    SCENE_FRAME::Present();
    CaptureEngineFrame();
}

void CHOPPER_APPLICATION::Shutdown() {
    APP_STATE& app = AppState();
    if (!app.engineStarted)
        return;
    app.engineStarted = false;
    app.frameRateMeter.reset();
    std::unique_ptr<TIPA_SCRIPT> frameObject = std::move(app.frameObject);
    frameObject.reset();
    // Until the game's own shut-down takes it down, the renderer goes here.
    SCENE_FRAME::End(nullptr);
    RENDER::Shutdown();
    PERIPHERALS::Shutdown();
    UnregisterConsoleItems();
    CONSOLE::Shutdown();
    RaiseFreeHashEvent();
    SendDeinitialize();
    UnregisterSoundFactory(&OPENAL_SOUND::Factory());
    StopFixedFrameRun();
}

int CHOPPER_APPLICATION::ChangeVideoMode(const CORE::STRING& renderName, int modeIndex) {
    // The console items go and come back; a scripted run's schedule stays.
    const TESTBED::KEEP_TESTBED_STATE keepTestbed;
    int result = 1;
    CORE::STRING name = renderName;
    int mode = modeIndex;
    SCENE_FRAME::End(nullptr);
    // The console's values outlive the change; removing the capture items
    // would empty the screenshots' extension.
    const CORE::STRING screenshotExtension = CAPTURE::ScreenshotExtension();
    UnregisterConsoleItems();
    CONSOLE::Shutdown();
    RaiseFreeHashEvent();
    PERIPHERALS::Shutdown();
    int failures = 0;
    for (;;) {
        RENDER::Shutdown();
        RecreateMainWindow();
        try {
            RENDER::EnumerateInterfaces();
        } catch (const CORE::Exception&) {
        }
        if (platform::MAIN_WINDOW* window = AppState().window.get()) {
            const int width = CORE::GetIntSetting("winw", 700);
            const int height = CORE::GetIntSetting("winh", 560);
            int screenWidth = 0, screenHeight = 0;
            platform::GetScreenSize(screenWidth, screenHeight);
            const int left = (screenWidth - width) / 2;
            const int top = (screenHeight - height) / 2;
            window->MoveOuter(platform::WINDOW_RECT{left, top, left + width, top + height});
            window->ShowNormal();
        }
        try {
            SetupRender(name, mode);
            break;
        } catch (const CORE::Exception& exception) {
            if (++failures >= 2)
                CORE::FatalError("%s:\nRender initialization failed.\nDisplayModeNumber=%d\n\n%s\n",
                                 name.c_str(), mode, exception.Describe().c_str());
            platform::ShowWindowMessageBox(
                "Can't initialize render",
                "Your video card or driver could not successfully support this resolution "
                "and/or color depth.\nPlease try a setting with a lower resolution or color "
                "depth.\n",
                platform::MESSAGE_BOX_KIND::Error);
            name = SavedRenderChoice().name;
            mode = SavedRenderChoice().modeIndex;
            result = 0;
        }
    }
    PERIPHERALS::Initialize(AppState().mainWindow, 1, 0, 0, 0);
    PrepareScreen();
    CONSOLE::RegisterEngineVariables();
    RegisterConsoleItems();
    CAPTURE::SetScreenshotExtension(screenshotExtension);
    ApplyFullScreenStyle();
    if (GAME::IsInstalled<FILM_PLAYER>())
        GAME::Use<FILM_PLAYER>().ScreenChanged();
    SCENE_FRAME::Begin("ReleaseAndSetNewMode");
    return result;
}
