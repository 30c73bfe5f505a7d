#pragma once

// What the start-up steps, the transitions, the shut-down and the film save
// ask of the film player (film reading and playback, still to come): the shell installs its
// interface at start.

#include <array>
#include <cstdint>
#include <string>

struct FILM_PLAYER {
    static constexpr const char* kInterfaceName = "FILM_PLAYER";
    static constexpr int kInterfaceVersion = 4;
    virtual ~FILM_PLAYER();

    // The 96-byte info block of a film file; false without a film.
    virtual bool LoadFilmInfo(const char* path, std::array<std::uint8_t, 96>& info) = 0;
    virtual bool StartPlayback(const char* path) = 0;
    virtual void StopPlayback() = 0;
    // Writes the film being edited to path; false when there is none or it fails.
    virtual bool SaveEditedFilm(const char* path) = 0;
    // The film named on the command line made ready before its step.
    virtual void PrepareFilm() = 0;
    // The step the playback runs as (null: none, the steps stop).
    using STEP = void (*)();
    virtual STEP FilmStep() = 0;
    // Whether the player exists, and deleting it at the end.
    virtual bool Exists() = 0;
    virtual void DeletePlayer() = 0;
    // A film key command pressed; false when no film plays or the command
    // is not the film's.
    virtual bool FilmCommand(int command) = 0;
    // After a screen change: the film's displays laid out for the new screen.
    virtual void ScreenChanged() {}
    // When the film that just ended ran into a cut or damaged record: where,
    // in words ("" when it played to its true end).
    virtual std::string DamageNote() { return {}; }
    // The viewer's comments while a film plays: one added at the play
    // position (shown, logged, type 1 also as the banner), the one met last
    // deleted with its banner, and whether that one lies at most 3000 ms of
    // film time before the play position.
    virtual void AddComment(int /*colour*/, int /*type*/, const std::string& /*text*/) {}
    virtual void DeleteComment() {}
    virtual bool IsCommentAtPlayPosition() { return false; }
};

// Set when the viewer added or deleted a comment: the film is written
// again with them when its playback ends.
bool& FilmEditedFlag();
