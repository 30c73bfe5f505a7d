/*
 * Plays one film at a time: StartPlayback opens and checks it, has it started, tells the replay
 * and sets its clock, and StepFilm then moves it to the host's present time. The step handed out
 * is a plain function that carries no object, so it finds the player through a pointer shared in
 * this source, set by the constructor.
 */
#include "film/film_playback.h"

#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "film/film_host.h"
#include "film/film_writer.h"

namespace FILM {
namespace {

FILM_PLAYBACK* gPlayback = nullptr;

void FilmStepFunction() {
    if (gPlayback != nullptr)
        gPlayback->StepFilm();
}

}  // namespace

FILM_PLAYBACK::FILM_PLAYBACK() {
    gPlayback = this;
}

FILM_PLAYBACK::~FILM_PLAYBACK() {
    film_.reset();
    // Cleared only while it still names this object, so a player built later keeps its steps.
    if (gPlayback == this)
        gPlayback = nullptr;
}

bool FILM_PLAYBACK::LoadFilmInfo(const char* path, std::array<std::uint8_t, 96>& info) {
    return path != nullptr && ::FILM::LoadFilmInfo(path, info);
}

bool FILM_PLAYBACK::StartPlayback(const char* path) {
    // The old film stops before the new path is looked at, so a null path or a refused film leaves
    // nothing playing.
    StopPlayback();
    if (path == nullptr)
        return false;
    auto film = std::make_unique<FILM>(GAME::Use<FILM_REPLAY>());
    if (!film->Open(path, 40) || !IsFilmHeader(film->Header().data(), kHeaderSize)) {
        DebugLogPrintf(nullptr, "Film %s refused: no film header\n", path);
        return false;
    }
    film_ = std::move(film);
    film_->Start();
    GAME::Use<FILM_REPLAY>().Started();
    film_->SetClockReference(GAME::Use<FILM_HOST>().Now());
    DebugLogPrintf(nullptr, "Film %s started\n", path);
    return true;
}

void FILM_PLAYBACK::StopPlayback() {
    if (!film_)
        return;
    // The film goes first, so Playing() already answers null when the replay is told.
    film_.reset();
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
    film_->StepTo(host.Now());
    // Records that run out before a tick end the film as well.
    if (film_->Forward() && film_->AtEnd()) {
        DebugLogPrintf(nullptr, "Film ended at %i ms\n", static_cast<int>(film_->FilmTime()));
        host.PlaybackEnded();
    }
}

void AddFilmComment(FILM& film, int colour, int list, const std::string& text) {
    if (text.empty())
        return;
    film.InsertRecord(WRITER::MakeTextRecord(32, colour, list, text).data());
}

}  // namespace FILM
