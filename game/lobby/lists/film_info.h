#pragma once

// One film of the film folder as the Films tab lists it: playable (with its
// comment and length), unreadable, or not a film of an installed terrain.

#include <cstdint>
#include <string>

namespace UI {

struct FILM_INFO {
    static constexpr int kPlayable = 0;
    static constexpr int kUnreadable = 1;
    static constexpr int kNotPlayable = 2;

    // Reads the film's header from folder + fileName.
    FILM_INFO(const std::string& folder, const std::string& fileName);
    void Load(const std::string& folder);

    std::string fileName;
    int status = kUnreadable;
    // Empty and 0 unless playable; the length in whole seconds.
    std::string comment;
    std::uint32_t length = 0;
};

// "%d:%.2d": minutes and seconds of a length in seconds.
std::string FilmLengthText(std::uint32_t seconds);

}  // namespace UI
