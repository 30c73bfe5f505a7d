/*
 * Records the running mission into film files and keeps a list of the films made, the last being
 * the current one. StartFilmRecording toggles: Start builds a name from the player's parts and the
 * local time, claims a new file for it and hands the path to the recorder, and StepTicks then
 * drives the recorder until a stop or a failure. The recording_ flag is what these steps share: it
 * is set once the recorder has opened the film and cleared before the recorder closes it. The free
 * functions turn text into file names, and both new and renamed films go through FilmFileName, so
 * the same characters, length limit and "-n" suffixes apply to both.
 */
#include "mission/records/film_recording.h"

#include <cstdio>

#include "files/game_texts.h"
#include "mission/records/game_log.h"
#include "platform/storage/file_service.h"
#include "platform/storage/whole_files.h"

FILM_RECORDER::~FILM_RECORDER() = default;

namespace MISSION_LOOP {

namespace {

char ReplacedCharacter(char c) {
    switch (c) {
        case '/':
        case '*':
        case '?':
        case '\\':
            return '-';
        case '<':
            return '(';
        case '>':
            return ')';
        case '|':
            return '!';
        case '"':
            return ' ';
        default:
            return c;
    }
}

bool KeptInFileName(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
        case ' ':
        case '_':
        case '-':
        case '(':
        case ')':
        case ',':
        case '.':
            return true;
        default:
            return false;
    }
}

// Works byte by byte and puts out one byte for each it reads, so the length never changes and
// FilmFileName can cut afterwards. A letter encoded in several bytes becomes as many '-'.
std::string SafeName(const std::string& text) {
    std::string safe;
    safe.reserve(text.size());
    for (const char c : text) {
        const char replaced = ReplacedCharacter(c);
        // The check sees the character already replaced: '<' survives as '(', while ':' has no
        // replacement, is not kept and ends as '-'.
        safe.push_back(KeptInFileName(replaced) ? replaced : '-');
    }
    return safe;
}

int LocalMinutes(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 60 + local.tm_min;
}

}  // namespace

std::string FilmBaseName(const FILM_NAME_PARTS& parts, const std::string& gameName, const std::tm& local) {
    // tm_year counts from 1900: 99 stays 99 and 124 (2024) becomes 24. The remainder below keeps
    // two digits from 2100 on, where 200 - 100 would print as 100.
    const int year = local.tm_year < 100 ? local.tm_year : local.tm_year - 100;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02i%02i%02i %02i%02i", year % 100, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    const std::string type = parts.parachutist ? std::string("Para") : parts.planeType;
    return parts.side + " " + parts.owner + " (" + type + "," + gameName + "," + stamp + ")";
}

std::string FilmFileName(const std::string& base, int retry) {
    // Retry 0 is the bare name. The suffix is built before the cut because its length decides how
    // much of the base may stay.
    const std::string suffix = retry >= 1 ? "-" + std::to_string(retry) : std::string();
    std::string name = SafeName(base);
    // The base gives way, not the suffix, otherwise all retries of a long name would be the same
    // name. A base of 125 bytes with retry 12 is cut to 117, and "-12" brings it to 120.
    if (name.size() + suffix.size() > static_cast<std::size_t>(kFilmNameBytes))
        name.resize(static_cast<std::size_t>(kFilmNameBytes) - suffix.size());
    return name + suffix;
}

// Replacing and cutting come first; the steps after only remove characters, so the limit still
// holds. "..my//film.. " becomes "..my--film.. ", then ".my--film. " with the dot runs joined, and
// "my--film" once trimmed.
std::string TypedFilmName(const std::string& text) {
    std::string name;
    for (const char c : FilmFileName(text, 0))
        if (c != '.' || name.empty() || name.back() != '.')
            name.push_back(c);
    const std::size_t first = name.find_first_not_of(" .");
    if (first == std::string::npos)
        return "";
    return name.substr(first, name.find_last_not_of(" .") - first + 1);
}

int FilmStartMinutes(int nowMinutes, int missionStartMinutes) {
    const int start = nowMinutes - missionStartMinutes;
    // A mission begun at 23:50 (1430) with a film at 00:05 (5) gives -1425, which becomes 15. The
    // result stays within one day, so a full day's running is not counted.
    return start < 0 ? start + 1440 : start;
}

// Closes a film still running, so the recorder, held by reference, must outlive this object.
FILM_RECORDING::~FILM_RECORDING() {
    StopFilmRecording();
}

void FILM_RECORDING::StartFilmRecording(int) {
    if (recording_)
        StopFilmRecording();
    else
        Start();
}

void FILM_RECORDING::StopFilmRecording() {
    if (!recording_)
        return;
    // Cleared before the recorder is called, so a stop arriving during EndFilm finds nothing left
    // to do.
    recording_ = false;
    recorder_.EndFilm();
}

void FILM_RECORDING::Start() {
    FILM_NAME_PARTS parts;
    // Without name parts nothing is started and no failure text is logged.
    if (!recorder_.PlayerNameParts(parts))
        return;
    const std::string folder = recorder_.FilmFolder();
    if (!platform::PathExists(folder))
        platform::CreateFolder(folder);
    // Read once, so the time in the file name and the film's start minute come from the same
    // moment.
    const std::time_t now = recorder_.Now();
    std::tm local{};
    localtime_r(&now, &local);
    const std::string base = FilmBaseName(parts, recorder_.GameName(), local);
    // The name is taken by making the file: an existing film, or one made
    // at the same moment by another program, is never opened over.
    RECORDED_FILM film;
    bool made = false;
    for (int retry = 0; retry <= kMaxRetries && !made; ++retry) {
        film.name = FilmFileName(base, retry);
        // The folder is joined without a separator, so FilmFolder has to answer with one at its
        // end. RenameCurrentFilm later takes the folder back out of this path.
        film.path = folder + film.name + ".Vex";
        const platform::NEW_FILE result = platform::CreateNewFile(film.path);
        // A failure ends the search at once; a name that exists moves on to the next "-n".
        if (result == platform::NEW_FILE::FAILED)
            break;
        made = result == platform::NEW_FILE::CREATED;
    }
    if (!made || !recorder_.BeginFilm(film.path, parts.parachutist)) {
        // The file was made just to claim the name. When the recorder cannot open it, it is
        // removed so that no empty film stays behind.
        if (made)
            platform::RemoveFile(film.path);
        Fail();
        return;
    }
    film.start = FilmStartMinutes(LocalMinutes(now), missionStart_);
    // Listed after the recorder has accepted the file, so a failed start leaves the current film
    // as it was.
    films_.push_back(film);
    recording_ = true;
}

void FILM_RECORDING::StepTicks(int ticks) {
    // The flag is tested before each step: when a write fails on tick 2 of 5, the film is closed
    // and the other three ticks are dropped.
    for (int i = 0; i < ticks && recording_; ++i) {
        recorder_.StepFilm();
        if (recorder_.FilmFailed()) {
            StopFilmRecording();
            Fail();
        }
    }
}

void FILM_RECORDING::Fail() {
    GAME_LOG::LogGameEvent(kFailedColour, "%s", GAME::GameText(kFailedText));
}

bool FILM_RECORDING::RenameCurrentFilm(const std::string& text, int key) {
    // The film may still be recording here; recording_ is not asked.
    if (key != kEnterKey || films_.empty())
        return false;
    RECORDED_FILM& current = films_.back();
    const std::string base = TypedFilmName(text);
    if (base.empty() || base == current.name)
        return false;
    // Without a '/' the search answers npos, and adding 1 wraps to 0, which leaves an empty
    // folder.
    const std::string folder = current.path.substr(0, current.path.rfind('/') + 1);
    // The new name is taken by making its file, then the film is moved over
    // it: another film of that name is never replaced.
    for (int retry = 0; retry <= kMaxRetries; ++retry) {
        const std::string name = FilmFileName(base, retry);
        const std::string path = folder + name + ".Vex";
        // Reached when the typed name is taken and a retry arrives at the film's own name: "Duel"
        // typed for "Duel-1" while another "Duel" exists. Without this test the film's own file
        // would count as taken and the film would move on to "Duel-2".
        if (path == current.path)
            return false;
        const platform::NEW_FILE made = platform::CreateNewFile(path);
        if (made == platform::NEW_FILE::FAILED)
            return false;
        if (made == platform::NEW_FILE::EXISTS)
            continue;
        if (platform::RenameOver(current.path, path) != 0) {
            // The move failed, so the empty file that claimed the name is removed and the list
            // entry still names the old file.
            platform::RemoveFile(path);
            return false;
        }
        platform::SyncFolder(folder);
        current.name = name;
        current.path = path;
        current.renamed = 1;
        return true;
    }
    return false;
}

}  // namespace MISSION_LOOP
