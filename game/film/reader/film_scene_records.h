#pragma once

// The film player's handlers of the general records: the world header,
// the player-in-plane flag, the view mode and values, the placed camera,
// scene sides, texts, sounds, clock values and the turret aim and
// selection. The recorded view state is kept as read; while the viewer's
// own view is on it does not reach the live view, and switching the own
// view off copies it back. Texts go to the film's screen messages and log.

#include <array>
#include <cstdint>
#include <string>

#include "film/reader/film_replay.h"

namespace FILM {

// Where the film's texts go: the screen messages and the film's chat log.
struct FILM_TEXTS {
    virtual ~FILM_TEXTS() = default;
    virtual void Show(int colour, const std::string& text) = 0;
    virtual void Log(int list, int colour, int stamp, const std::string& text) = 0;
    // The newest message of the list, continuation lines first.
    virtual void RemoveLast(int list) = 0;
    virtual void Caption(const std::string& text, int colour, std::int32_t filmTime) = 0;
};

struct CLOCK_BASES {
    std::int32_t frameTime = 0;
    std::uint32_t calendar = 0;
    int startMinute = 0;
};

class SCENE_RECORDS {
public:
    SCENE_RECORDS(FILM_REPLAY& replay, FILM_TEXTS* texts) : replay_(replay), texts_(texts) {}

    // False for a record that is not a general record; a general record of
    // the wrong size is taken and skipped.
    bool Handle(FILM_REPLAY::RECORD record, bool forward, std::int32_t filmTime);

    void SetOwnView(bool on);
    bool OwnView() const { return ownView_; }
    // Sounds play only in normal play (not in fast motion or single steps).
    void SetNormalPlay(bool normal) { normalPlay_ = normal; }
    void SetWatchedPlane(int number) { watched_ = number; }
    int WatchedPlane() const { return watched_; }
    int SelectedTurret() const { return turret_; }
    bool InPlane() const { return inPlane_; }
    int ViewMode() const { return viewMode_; }
    // The mode the viewer sees: the recorded one, or the one chosen while
    // the own view is on (1 before any reached the view).
    int LiveViewMode() const { return liveMode_; }
    // The viewer's choice of mode; only while the own view is on.
    void SelectOwnViewMode(int mode);
    // The recorded values of a view record (16-23, 28, 29).
    std::array<float, 2> ViewValues(int opcode) const { return values_[opcode & 31]; }
    const CLOCK_BASES& Clock() const { return clock_; }
    // The film's time of day in minutes at a film time.
    int MinuteOfDay(std::int32_t filmTime) const;

private:
    void ShowViewMode(int mode);
    void ViewValue(FILM_REPLAY::RECORD record);
    void Text(FILM_REPLAY::RECORD record, bool forward, std::int32_t filmTime);
    void SetClock(const std::uint8_t* at);
    void Placed(FILM_REPLAY::RECORD record);

    FILM_REPLAY& replay_;
    FILM_TEXTS* texts_;
    bool ownView_ = false;
    bool normalPlay_ = true;
    bool inPlane_ = false;
    int watched_ = -1;
    int turret_ = -1;
    int viewMode_ = 0;
    int liveMode_ = 1;
    std::array<std::array<float, 2>, 32> values_{};
    std::array<bool, 32> recorded_{};
    std::array<float, 3> cameraPosition_{};
    std::array<std::array<float, 3>, 3> cameraAxes_{{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}};
    CLOCK_BASES clock_;
};

}  // namespace FILM
