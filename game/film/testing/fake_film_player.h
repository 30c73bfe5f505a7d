/*
 * Forwards the player's calls to functions a test assigns, so a test scripts only the calls it
 * cares about. Each forwarding method looks at its cell first, because calling an empty
 * std::function throws std::bad_function_call. With an empty cell, methods with a result return
 * false and the others do nothing. The film step and the comment flag are plain values, returned
 * as they stand.
 */
#pragma once

// Test support: the film player as cells a test fills; an empty cell answers
// as no player would (no film, nothing played or saved).

#include <functional>

#include "film/player/film_player.h"

namespace GAME_TESTING {

struct FAKE_FILM_PLAYER : FILM_PLAYER {
    std::function<bool(const char* path, std::array<std::uint8_t, 96>& info)> loadFilmInfo;
    std::function<bool(const char* path)> startFilmPlayback;
    std::function<void()> stopFilmPlayback;
    std::function<bool(const char* path)> saveEditedFilm;
    std::function<void()> prepareFilm;
    STEP filmStep = nullptr;
    std::function<bool()> filmPlayerExists;
    std::function<void()> deleteFilmPlayer;
    std::function<bool(int command)> filmCommand;
    std::function<void(int colour, int type, const std::string& text)> addComment;
    std::function<void()> deleteComment;
    bool commentAtPlayPosition = false;

    // Assigning a fresh object resets the cells, the step and the flag together, so a cell added
    // later is covered without a change here.
    void Clear() { *this = FAKE_FILM_PLAYER(); }

    bool LoadFilmInfo(const char* path, std::array<std::uint8_t, 96>& info) override {
        // With an empty cell the && stops before the call, so info keeps what the caller had in
        // it.
        return loadFilmInfo && loadFilmInfo(path, info);
    }
    bool StartPlayback(const char* path) override { return startFilmPlayback && startFilmPlayback(path); }
    void StopPlayback() override {
        if (stopFilmPlayback)
            stopFilmPlayback();
    }
    bool SaveEditedFilm(const char* path) override { return saveEditedFilm && saveEditedFilm(path); }
    void PrepareFilm() override {
        if (prepareFilm)
            prepareFilm();
    }
    STEP FilmStep() override { return filmStep; }
    bool Exists() override { return filmPlayerExists && filmPlayerExists(); }
    void DeletePlayer() override {
        if (deleteFilmPlayer)
            deleteFilmPlayer();
    }
    bool FilmCommand(int command) override { return filmCommand && filmCommand(command); }
    void AddComment(int colour, int type, const std::string& text) override {
        if (addComment)
            addComment(colour, type, text);
    }
    void DeleteComment() override {
        if (deleteComment)
            deleteComment();
    }
    bool IsCommentAtPlayPosition() override { return commentAtPlayPosition; }
};

}  // namespace GAME_TESTING
