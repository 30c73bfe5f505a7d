#pragma once

// Recording the running mission as a film with one key: the first press
// makes a new film file with a unique name in the film folder and opens the
// recorder on it (FILM_RECORDER), the next closes it with the deaths of
// everything alive. Every film recorded is listed for the save-films
// dialog, the last one as the current film, which the player may rename.

#include <ctime>
#include <string>
#include <vector>

#include "mission/records/film_recorder.h"
#include "mission/records/recorded_film.h"

namespace MISSION_LOOP {

inline constexpr int kFilmNameBytes = 120;

// "side owner (type,game,yymmdd hhmm)" of the parts and the local time.
std::string FilmBaseName(const FILM_NAME_PARTS& parts, const std::string& gameName, const std::tm& local);
// The file name of the retry (n >= 1 appends "-n"): the characters file
// names cannot hold replaced ("/*?" '-', '<' '(', '>' ')', '|' '!', '"' a
// blank, '\' '-'), then every byte outside [A-Za-z0-9 _-(),.] made '-', and
// the base cut so that the whole name fits kFilmNameBytes with its "-n".
std::string FilmFileName(const std::string& base, int retry);
// A name the player typed for a film as the film folder holds it: the
// characters of FilmFileName, a run of dots made one, no leading or trailing
// blanks or dots (no "..", no hidden file), at most kFilmNameBytes; empty
// when nothing is left.
std::string TypedFilmName(const std::string& text);
// Minutes since the mission's start of a local time of day (both in
// minutes since midnight), over midnight too.
int FilmStartMinutes(int nowMinutes, int missionStartMinutes);

class FILM_RECORDING {
public:
    static constexpr int kFailedText = 250;
    static constexpr int kFailedColour = 12;
    static constexpr int kEnterKey = 13;
    static constexpr int kMaxRetries = 10000;

    explicit FILM_RECORDING(FILM_RECORDER& recorder) : recorder_(recorder) {}
    ~FILM_RECORDING();
    FILM_RECORDING(const FILM_RECORDING&) = delete;
    FILM_RECORDING& operator=(const FILM_RECORDING&) = delete;

    // Minutes since local midnight when the mission started.
    void SetMissionStart(int minutes) { missionStart_ = minutes; }
    bool Recording() const { return recording_; }
    // Starts a film, or stops the one being recorded (the argument is ignored).
    void StartFilmRecording(int ignored = 0);
    // Stops the film being recorded, if any.
    void StopFilmRecording();
    // The frame's ticks: the film steps once each; a failed write stops
    // the recording with text 250.
    void StepTicks(int ticks);
    // The film-name prompt's answer: only Enter acts. The typed name
    // (TypedFilmName) becomes the current film's name and its file is
    // renamed in the film folder (the recording goes on into it); a name
    // taken by another film gets "-n" as a new film's does. True when
    // renamed; an empty name, the same name or a failed rename keep it.
    bool RenameCurrentFilm(const std::string& text, int key);

    const std::vector<RECORDED_FILM>& Films() const { return films_; }
    const RECORDED_FILM* CurrentFilm() const { return films_.empty() ? nullptr : &films_.back(); }
    void ClearFilms() { films_.clear(); }

private:
    void Start();
    void Fail();

    FILM_RECORDER& recorder_;
    std::vector<RECORDED_FILM> films_;
    int missionStart_ = 0;
    bool recording_ = false;
};

}  // namespace MISSION_LOOP
