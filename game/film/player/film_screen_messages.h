#pragma once

// The film's on-screen messages: the game's fading messages timed by film
// time instead of game time, so that they come and go rightly in both
// playing directions. A message is stamped with the film time when first
// updated; playing forwards it lives 4000 ms, playing backwards it goes as
// soon as the film is back at its stamp. Its grey level rises from 16 to 31
// over the first second and falls back over the last.

#include <cstdint>
#include <string>
#include <vector>

#include "hud/screen_messages.h"

namespace FILM {

class FILM_SCREEN_MESSAGE_MANAGER : public SCREEN_MESSAGE_MANAGER {
public:
    static constexpr int kFadeIn = 1000, kHold = 3000, kLifetime = 4000;

    FILM_SCREEN_MESSAGE_MANAGER() : SCREEN_MESSAGE_MANAGER(10, kFadeIn, kHold, kLifetime) {}

    // The film's time and direction the next update uses.
    void SetFilmClock(std::int32_t filmTime, bool forward) {
        filmTime_ = filmTime;
        forward_ = forward;
    }
    // A message (colour 0: fading grey) stamped at the next update.
    void Show(int colour, const std::string& text);
    // The number of message lines: on a change every message goes and the
    // text, when given, shows (already old when playing backwards).
    void SetMode(int count, const char* text) override;
    void Update() override;

    std::int32_t Stamp(int i) const { return entries_[static_cast<std::size_t>(i)].stamp; }
    int Brightness(int i) const { return entries_[static_cast<std::size_t>(i)].brightness; }

private:
    struct ENTRY {
        std::int32_t stamp = -1;  // -1 until first updated
        int brightness = 16;
        bool fixed = false;
    };
    void Added(int colour, std::int32_t stamp);
    void RemoveEntry(bool oldest);

    std::vector<ENTRY> entries_;
    std::int32_t filmTime_ = 0;
    bool forward_ = true;
    int lines_ = -1;
};

}  // namespace FILM
