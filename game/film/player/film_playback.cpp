#include "film/player/film_playback.h"

#include "mission/core/in_flight_menus.h"

#include <algorithm>
#include <cstdio>

#include "base/interfaces.h"
#include "controls/flight_commands.h"
#include "controls/flight_keys.h"
#include "controls/key_help_pages.h"
#include "controls/key_tables.h"
#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "film/player/film_camera.h"
#include "film/player/film_host.h"
#include "film/player/film_key_table.h"
#include "film/player/film_status_line.h"
#include "film/writer/film_writer.h"
#include "hud/chat_log.h"
#include "prefs/start_options.h"
#include "render/textures/texture_animation.h"
#include "screen2d/game_picture.h"
#include "world/world_settings.h"

namespace FILM {
namespace {

FILM_PLAYBACK* gPlayback = nullptr;

void FilmStepFunction() {
    if (gPlayback != nullptr)
        gPlayback->StepFilm();
}

}  // namespace

// The film's texts on its screen messages and in the film's chat log (the
// film's lists 0 events, 1 and 2 chat); played backwards, the newest
// message of a list goes again, its continuation lines first.
class FILM_PLAYBACK::TEXTS : public FILM_TEXTS {
public:
    explicit TEXTS(FILM_PLAYBACK& playback) : playback_(playback) {}
    void Show(int colour, const std::string& text) override { playback_.messages_.Show(colour, text); }
    void Log(int list, int colour, int stamp, const std::string& text) override {
        if (CHAT_LOG* log = playback_.log_.get())
            log->AddMessage(stamp, list, colour, text.c_str());
    }
    void RemoveLast(int list) override {
        CHAT_LOG* log = playback_.log_.get();
        if (log == nullptr)
            return;
        const int ring = list == 2 && log->Mode() == 2 ? 1
                         : list < 0                    ? 0
                         : list >= log->Mode()         ? log->Mode() - 1
                                                       : list;
        GAME::LINE_RING& lines = log->Ring(ring);
        while (lines.Count() > 0) {
            const bool continuation = log->Header(ring, 0).stamp < 0;
            lines.RemoveNewestAndClamp();
            if (!continuation)
                break;
        }
    }
    void Caption(const std::string& text, int colour, std::int32_t filmTime) override {
        playback_.caption_ = CAPTION{text, colour, filmTime};
        DebugLogPrintf(nullptr, "Film caption at %i ms: %s\n", static_cast<int>(filmTime), text.c_str());
    }

private:
    FILM_PLAYBACK& playback_;
};

// The commands' reach outside the film: the transport here, the camera
// types with their keys, the views and the free camera's look at the viewed
// object through the replay, the game's own commands as the flight keys'
// presses, the game texts and the start-up options' screen lock.
class FILM_PLAYBACK::CONTROL : public FILM_CONTROL {
public:
    explicit CONTROL(FILM_PLAYBACK& playback) : playback_(playback) {}
    void Transport(int code) override {
        playback_.Transport(code);
        if (FILM* film = playback_.Playing())
            DebugLogPrintf(nullptr, "Film transport %i at %i ms\n", code, static_cast<int>(film->FilmTime()));
    }
    bool SetCameraType(int type, bool keep) override {
        if (type == kDefaultCamera)
            camera_.Reset();
        else if (!camera_.Set(type, keep))
            return false;
        DebugLogPrintf(nullptr, "Film camera type %i\n", type);
        return true;
    }
    void LeaveCamera() { camera_.Reset(); }
    void SelectViewMode(int mode) override {
        FILM* film = playback_.Playing();
        if (film != nullptr &&
            ViewModeAllowed(mode, playback_.viewed_, film->Scene().WatchedPlane(), film->Forward()))
            film->Scene().SelectOwnViewMode(mode);
    }
    int ViewMode() override {
        FILM* film = playback_.Playing();
        return film != nullptr ? film->Scene().LiveViewMode() : 1;
    }
    // The film's planes and parachuters: the one found carries the view,
    // seen from outside when the cockpit was shown.
    void SelectViewedObject(bool next) override {
        FILM* film = playback_.Playing();
        if (film == nullptr || !film->Scene().OwnView())
            return;
        // The first step after the own view went on starts from the plane
        // the film watches, which the view follows until then.
        if (!playback_.viewerSteered_)
            playback_.viewed_ = {VIEWED_KIND::kPlane, std::max(film->Scene().WatchedPlane(), 0)};
        bool found = false;
        playback_.viewed_ = NextViewedObject(
            playback_.viewed_, next, 0,
            [film](VIEWED_KIND kind, int number) {
                return kind == VIEWED_KIND::kPlane ? film->PlaneExists(number)
                                                   : film->Parachuters().Exists(number);
            },
            &found);
        if (!found)
            return;
        playback_.viewerSteered_ = true;
        const VIEWED_OBJECT& viewed = playback_.viewed_;
        film->Replay().ViewObject(viewed.kind == VIEWED_KIND::kParachuter, viewed.number);
        if (film->Scene().LiveViewMode() == 2)
            film->Scene().SelectOwnViewMode(1);
        DebugLogPrintf(nullptr, "Film viewed %s %i\n",
                       viewed.kind == VIEWED_KIND::kPlane ? "plane" : "parachuter", viewed.number);
    }
    // Volumes, the map display, instruments and view turns are the flight
    // keys' own commands, carried out as a press of them.
    void GameCommand(int command) override {
        const GAME::KEY_COMMAND* flight = GAME::FindFlightCommand(command);
        if (flight != nullptr && flight->handler != nullptr)
            flight->handler(GAME::KEY_EVENT_PRESS);
    }
    void CloseAllDialogs() override { GAME::Use<FILM_HOST>().CloseAllDialogs(); }
    bool OpenControlPanel() override {
        const bool opened = GAME::Use<FILM_HOST>().OpenControlPanel();
        DebugLogPrintf(nullptr, "Film control panel %s\n", opened ? "opened" : "not opened");
        return opened;
    }
    bool ControlPanelOpen() override { return GAME::Use<FILM_HOST>().ControlPanelOpen(); }
    void CloseControlPanel() override { GAME::Use<FILM_HOST>().CloseControlPanel(); }
    bool TakeMapMark() override {
        return GAME::IsInstalled<FLIGHT_COMMANDS>() && GAME::Use<FLIGHT_COMMANDS>().TakeMapRequest();
    }
    void UnloadBacklog() override {
        if (GAME::IsInstalled<FLIGHT_COMMANDS>())
            GAME::Use<FLIGHT_COMMANDS>().UnloadRenderBacklog();
    }
    std::int64_t Now() override { return GAME::Use<FILM_HOST>().Now(); }
    // The first page always; the others as the key help laid them out.
    bool HelpPageExists(int page) override { return page == 0 || GAME::KeyHelpPageExists(page); }
    std::string GameText(int id) override { return GAME::GameText(id); }
    // The preferences record has no place for the information level, the
    // heading display or the message lines: they stay the program's, kept
    // from one film to the next by the playback, and nothing is written.
    void SavePreferences() override {
        if (!playback_.commands_)
            return;
        const FILM_PLAYER_STATE& state = playback_.commands_->State();
        DebugLogPrintf(nullptr, "Film overlays: information level %i, heading display %s, %i message lines\n",
                       state.infoLevel, state.heading ? "on" : "off", state.messageLines);
    }
    void SetLookAtTarget(bool on) override { GAME::Use<FILM_REPLAY>().SetLookAtTarget(on); }
    void SteerView(float across, float up, float zoom) override {
        GAME::Use<FILM_REPLAY>().SteerView(across, up, zoom);
    }
    int ScreenLockMode() override { return StartOptions().screenLockMode; }
    void SetScreenLockMode(int mode) override { StartOptions().screenLockMode = mode; }

private:
    // The help window and the message log view bind their own keys while
    // shown, the map view the flight's map keys over the film's.
    struct CAMERA_SEAMS : FILM_CAMERA::SEAMS {
        void EnterKeys(int type) override {
            if (type == kMapCamera)
                GAME::AttachModeKeys(GAME::kMapScreenMode);
            else
                EnterFilmCameraKeys(type);
        }
        void LeaveKeys(int type) override {
            if (type == kMapCamera)
                GAME::DetachModeKeys(GAME::kMapScreenMode);
            else
                LeaveFilmCameraKeys(type);
        }
        void MapShown(bool shown) override {
            if (GAME::IsInstalled<FILM_HOST>())
                GAME::Use<FILM_HOST>().MapShown(shown);
        }
    };

    FILM_PLAYBACK& playback_;
    CAMERA_SEAMS seams_;
    FILM_CAMERA camera_{seams_};
};

FILM_PLAYBACK::FILM_PLAYBACK()
    : texts_(std::make_unique<TEXTS>(*this)), control_(std::make_unique<CONTROL>(*this)) {
    gPlayback = this;
    HandFilmKeysToStore();
}

FILM_PLAYBACK::~FILM_PLAYBACK() {
    // No key stays bound to a player that is gone.
    control_->LeaveCamera();
    DetachFilmKeys();
    commands_.reset();
    film_.reset();
    if (gPlayback == this)
        gPlayback = nullptr;
}

bool FILM_PLAYBACK::LoadFilmInfo(const char* path, std::array<std::uint8_t, 96>& info) {
    return path != nullptr && ::FILM::LoadFilmInfo(path, info);
}

bool FILM_PLAYBACK::StartPlayback(const char* path) {
    StopPlayback();
    if (path == nullptr)
        return false;
    auto film = std::make_unique<FILM>(GAME::Use<FILM_REPLAY>(), texts_.get());
    if (!film->Open(path, 40) || !IsFilmHeader(film->Header().data(), kHeaderSize)) {
        DebugLogPrintf(nullptr, "Film %s refused: no film header\n", path);
        return false;
    }
    film_ = std::move(film);
    messages_.Clear();
    messages_.SetFilmClock(0, true);
    held_ = fast_ = false;
    damageNote_.clear();
    viewed_ = {};
    viewerSteered_ = false;
    // Two lists (events, chat) when the player's log-screen setting is on, else three.
    log_ = MakeOwnersChatLog(ChatLogModeFromPreferences());
    film_->Start();
    // The world's settings of the game data, restricted to console variables.
    if (const int set = GAME_SETTINGS::RunWorldSettings(); set > 0)
        DebugLogPrintf(nullptr, "Film world settings: %i set\n", set);
    commands_ = std::make_unique<FILM_COMMANDS>(*control_, film_->Scene(), messages_, log_.get());
    // The help page and the overlay settings stay from one film to the next
    // (the message lines' count stays in the messages themselves).
    FILM_PLAYER_STATE& state = commands_->State();
    state.helpPage = keptHelpPage_;
    state.statusLine = keptStatusLine_;
    state.infoLevel = keptInfoLevel_ == 2 ? 2 : 1;
    state.heading = keptHeading_;
    state.messageLines = keptMessageLines_;
    GAME::Use<FILM_REPLAY>().SetLookAtTarget(false);
    GAME::Use<FILM_REPLAY>().Started();
    film_->SetClockReference(GAME::Use<FILM_HOST>().Now());
    cameraCursor_.reset(LoadGamePicture("JPG\\Camera.bmp", "JPG\\CameraA.bmp"));
    handCursor_.reset(LoadGamePicture("JPG\\Hand.bmp", "JPG\\HandA.bmp"));
    DebugLogPrintf(nullptr, "Film cursors: camera %s, hand %s\n", cameraCursor_ ? "loaded" : "missing",
                   handCursor_ ? "loaded" : "missing");
    AttachFilmKeys();
    DebugLogPrintf(nullptr, "Film %s started\n", path);
    return true;
}

void FILM_PLAYBACK::StopPlayback() {
    if (!film_)
        return;
    control_->LeaveCamera();
    DetachFilmKeys();
    if (commands_) {
        commands_->CloseControlPanel();
        const FILM_PLAYER_STATE& state = commands_->State();
        keptHelpPage_ = state.helpPage;
        keptStatusLine_ = state.statusLine;
        keptInfoLevel_ = state.infoLevel;
        keptHeading_ = state.heading;
        keptMessageLines_ = state.messageLines;
    }
    commands_.reset();
    film_.reset();
    log_.reset();
    GAME::Use<FILM_REPLAY>().SetLookAtTarget(false);
    messages_.Clear();
    caption_ = {};
    cameraCursor_.reset();
    handCursor_.reset();
    GAME::Use<FILM_REPLAY>().Stopped();
}

bool FILM_PLAYBACK::SaveEditedFilm(const char* path) {
    return film_ != nullptr && path != nullptr && film_->SaveEdited(path);
}

FILM_PLAYER::STEP FILM_PLAYBACK::FilmStep() {
    return film_ != nullptr ? &FilmStepFunction : nullptr;
}

void FILM_PLAYBACK::StepFilm() {
    if (!film_)
        return;
    FILM_HOST& host = GAME::Use<FILM_HOST>();
    // The film keys first: one of them may end the playback.
    host.PumpInput();
    if (!film_)
        return;
    if (!film_->Scene().OwnView())
        viewerSteered_ = false;
    const std::int64_t now = host.Now();
    if (held_) {
        film_->SetClockReference(now);
    } else if (fast_) {
        film_->StepTo(film_->ClockReference() + (now - film_->ClockReference()) * 4);
        film_->SetClockReference(now);
    } else {
        film_->StepTo(now);
    }
    film_->Guns().Update(film_->FilmTime(), film_->Forward());
    GAME::Use<FILM_REPLAY>().UpdateFromFilm(film_->FilmTime());
    for (int command = 480; command <= 485; ++command)
        if (FilmAnalogueHeld(command))
            commands_->Execute(command);
    messages_.SetFilmClock(film_->FilmTime(), film_->Forward());
    messages_.Update();
    // The viewer's exit key leaves the playback (no exit screen of its own yet).
    if (commands_->State().exitRequest) {
        commands_->State().exitRequest = false;
        DebugLogPrintf(nullptr, "Film left by the viewer at %i ms\n", static_cast<int>(film_->FilmTime()));
        host.PlaybackEnded();
        return;
    }
    // Records that run out before a tick end the film as well; bytes left
    // after them are a cut or damaged record, which the viewer is told of.
    if (film_->Forward() && film_->AtEnd()) {
        DebugLogPrintf(nullptr, "Film ended at %i ms\n", static_cast<int>(film_->FilmTime()));
        if (const std::size_t damaged = film_->DamagedFrom(); damaged != 0) {
            char note[160];
            std::snprintf(note, sizeof note, "The film is damaged from byte %zu on, %.1f s into it.", damaged,
                          film_->FilmTime() / 1000.0);
            damageNote_ = note;
            DebugLogPrintf(nullptr, "Film damaged: %s\n", note);
        }
        host.PlaybackEnded();
        return;
    }
    host.DrawFrame();
    // The film menu over the picture: opened, passed or ended; then the
    // control panel, which the next frame's dialog pass draws (unless the
    // menu ended the playback).
    MISSION_LOOP::RunFilmMenuFrame(commands_->State().menuRequest, commands_->State().menuOpened);
    if (commands_)
        commands_->UpdateControlPanel();
}

void FILM_PLAYBACK::ScreenChanged() {
    if (!film_)
        return;
    RemakeLog(log_->Mode());
    GAME::RefreshFlightKeyDefs(FilmKeyDefs());
    commands_->FitHelpPage();
    DebugLogPrintf(nullptr, "Film displays laid out again, help page %i\n", commands_->State().helpPage);
}

int FILM_PLAYBACK::FilmScreenMode() {
    return commands_ ? commands_->State().cameraType : kDefaultCamera;
}

bool FILM_PLAYBACK::SetFilmScreenMode(int mode, bool enter) {
    if (!film_ || !commands_)
        return false;
    if (mode == kDefaultCamera) {
        commands_->ResetCameraType();
        return true;
    }
    if (!control_->SetCameraType(mode, enter))
        return false;
    commands_->State().cameraType = mode;
    return true;
}

void FILM_PLAYBACK::ReloadFilmCockpitModel() {
    if (!log_ || log_->Mode() == ChatLogModeFromPreferences())
        return;
    RemakeLog(ChatLogModeFromPreferences());
}

void FILM_PLAYBACK::RemakeLog(int mode) {
    log_ = MakeOwnersChatLog(mode, log_.get());
    if (commands_)
        commands_->SetLog(log_.get());
}

std::string FILM_PLAYBACK::StatusLine() {
    if (!film_)
        return {};
    const std::int32_t length =
        film_->HasHeader() ? static_cast<std::int32_t>(GetU32(film_->Header().data() + kHeaderDuration)) : 0;
    return FilmStatusLine(TransportOf(held_, fast_, film_->Forward()), film_->FilmTime(), length);
}

void FILM_PLAYBACK::TransportCommand(int code) {
    if (commands_)
        commands_->DoTransportCommand(code);
}

bool FILM_PLAYBACK::FilmCommand(int command) {
    return commands_ != nullptr && commands_->Execute(command);
}

void FILM_PLAYBACK::Transport(int code) {
    if (!film_)
        return;
    const std::int64_t now = GAME::Use<FILM_HOST>().Now();
    const bool forward = code == 2 || code == 4 || code == 6 || code == 9;
    held_ = code == 1 || code == 4 || code == 5 || code == 8 || code == 9;
    fast_ = code == 6 || code == 7;
    if (code == 1) {
        film_->SetClockReference(now);
        return;
    }
    film_->SetDirection(forward, now);
    film_->Scene().SetNormalPlay(code == 2 || code == 3);
    if (code == 4 || code == 5) {
        if (!film_->AtEnd())
            film_->Step();
    } else if (code == 8 || code == 9) {
        // Every record on the way is played, so the scene is whole at the end.
        while (!film_->AtEnd() && film_->Step() != 0) {
        }
    }
    film_->SetClockReference(now);
}

void FILM_PLAYBACK::AddComment(int colour, int list, const std::string& text) {
    if (!film_ || text.empty())
        return;
    ::FILM::AddFilmComment(*film_, colour, list, text);
    const std::int32_t now = film_->FilmTime();
    texts_->Show(colour, text);
    texts_->Log(0, colour, film_->Scene().MinuteOfDay(now), text);
    if (list == 1)
        texts_->Caption(text, colour, now);
}

void FILM_PLAYBACK::DeleteComment() {
    if (film_ && film_->DeleteInsert())
        caption_ = {};
}

void AddFilmComment(FILM& film, int colour, int list, const std::string& text) {
    if (text.empty())
        return;
    film.InsertRecord(WRITER::MakeTextRecord(32, colour, list, text).data());
}

}  // namespace FILM
