#pragma once

// The film player the program uses: it loads a film and plays its opening,
// steps it with real time in the film step and ends the playback at the
// film's end, saves the film with the viewer's comments, and answers the
// info of a film on disk.

#include <memory>

#include "film/film.h"
#include "film/film_player.h"

namespace FILM {

class FILM_PLAYBACK : public FILM_PLAYER {
public:
    FILM_PLAYBACK();
    ~FILM_PLAYBACK() override;

    bool LoadFilmInfo(const char* path, std::array<std::uint8_t, 96>& info) override;
    bool StartPlayback(const char* path) override;
    void StopPlayback() override;
    bool SaveEditedFilm(const char* path) override;
    void PrepareFilm() override {}
    STEP FilmStep() override;
    bool Exists() override { return film_ != nullptr; }
    void DeletePlayer() override { StopPlayback(); }

    // The film playing, or null.
    FILM* Playing() { return film_.get(); }
    // One step of the playback: the film stepped to now, ended at its end.
    void StepFilm();

private:
    std::unique_ptr<FILM> film_;
};

// A comment typed by the viewer: a record 32 inserted at the film's time.
// Nothing for an empty text.
void AddFilmComment(FILM& film, int colour, int list, const std::string& text);

}  // namespace FILM
