#pragma once

// The film player the program uses: it loads a film and plays its opening,
// steps it with real time in the film step and ends the playback at the
// film's end, saves the film with the viewer's comments, and answers the
// info of a film on disk. The film's texts go to its screen messages and
// its own chat log; the film keys' game commands (volumes, the map display,
// view turns) are the flight keys' own, the map switch and the renderer's
// backlog the flight's.

#include <cstdint>
#include <memory>
#include <string>

#include "film/player/film_commands.h"
#include "film/player/film_player.h"
#include "film/player/film_screen_messages.h"
#include "film/reader/film.h"
#include "film/replay/film_viewed_object.h"

class TEXTURE_ANIMATION;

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
    bool FilmCommand(int command) override;
    // The message log laid out again with its lines, the key help pages
    // laid out again from the film's key table, the help page fitted to them.
    void ScreenChanged() override;
    std::string DamageNote() override { return damageNote_; }
    // The camera type the film menu's screen list switches, as a key would
    // (refused without a film or while camera changes are locked).
    int FilmScreenMode() override;
    bool SetFilmScreenMode(int mode, bool enter) override;
    // The film's log again with the lists the log-screen setting asks for,
    // its lines carried over; nothing when it already has them.
    void ReloadFilmCockpitModel() override;

    // The film playing, or null.
    FILM* Playing() { return film_.get(); }
    // One step of the playback: the film stepped to now (four times as
    // fast in fast motion, not at all while held), its guns and messages
    // brought to the film time, the playback ended at the film's end.
    void StepFilm();
    // The transport: 1 hold, 2 play, 3 reverse, 4 and 5 one tick on or
    // back (then hold), 6 and 7 fast forwards and backwards, 8 and 9 to
    // the start and to the end (then hold).
    void Transport(int code);
    // A transport code as the transport keys give it (the play toggle
    // cleared): the control panel's buttons. Nothing without a film.
    void TransportCommand(int code);
    FILM_SCREEN_MESSAGE_MANAGER& Messages() { return messages_; }
    FILM_COMMANDS* Commands() { return commands_.get(); }
    bool Held() const { return held_; }
    // The status line of the film playing ("" without a film).
    std::string StatusLine();
    const VIEWED_OBJECT& Viewed() const { return viewed_; }
    // The film's chat log (events and two chat columns) while a film plays.
    CHAT_LOG* Log() { return log_.get(); }
    // A comment typed by the viewer: inserted into the film at its time,
    // shown, logged in the events list and, for list 1, the film's caption.
    // Nothing for an empty text or without a film.
    void AddComment(int colour, int list, const std::string& text) override;
    // The comment met last leaves the film, its caption the screen.
    void DeleteComment() override;
    bool IsCommentAtPlayPosition() override { return film_ != nullptr && film_->IsCommentRecent(); }
    // The caption on screen: the newest comment of list 1 reached forwards.
    struct CAPTION {
        std::string text;
        int colour = 0;
        std::int32_t filmTime = 0;
    };
    const CAPTION& Caption() const { return caption_; }
    // The film's camera and hand cursors while a film plays (null when a
    // picture is missing).
    TEXTURE_ANIMATION* CameraCursor() const { return cameraCursor_.get(); }
    TEXTURE_ANIMATION* HandCursor() const { return handCursor_.get(); }

private:
    class TEXTS;
    class CONTROL;

    // The log made again with a column mode, its lines carried over, and
    // handed to the film's commands.
    void RemakeLog(int mode);

    std::unique_ptr<TEXTS> texts_;
    std::unique_ptr<CONTROL> control_;
    FILM_SCREEN_MESSAGE_MANAGER messages_;
    std::unique_ptr<FILM> film_;
    std::unique_ptr<CHAT_LOG> log_;
    std::unique_ptr<FILM_COMMANDS> commands_;
    bool held_ = false;
    bool fast_ = false;
    std::string damageNote_;
    VIEWED_OBJECT viewed_;
    bool viewerSteered_ = false;  // viewed_ chosen by the viewer since the own view went on
    CAPTION caption_;
    // Kept from one film to the next: the help page and the overlay
    // settings (the preferences record has no place for them).
    int keptHelpPage_ = 0;
    bool keptStatusLine_ = true;
    int keptInfoLevel_ = 1;
    bool keptHeading_ = false;
    int keptMessageLines_ = 0;
    std::unique_ptr<TEXTURE_ANIMATION> cameraCursor_;
    std::unique_ptr<TEXTURE_ANIMATION> handCursor_;
};

// A comment typed by the viewer: a record 32 inserted at the film's time.
// Nothing for an empty text.
void AddFilmComment(FILM& film, int colour, int list, const std::string& text);

}  // namespace FILM
