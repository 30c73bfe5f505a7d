#pragma once

// The in-flight display preferences: a small record of numbered 32-bit
// words that the flight-data page and the flight keys change and the
// displays read. Word 14 holds the on-screen display mode (bit 0 the flight
// data, bit 1 the scores, chat channels and clock), word 15 the negation of
// the expanded flight-data table. Held for the whole run.

#include <cstdint>

struct FLIGHT_PREFERENCES {
    static constexpr int kWords = 48;
    static constexpr int kDisplayModeWord = 14;
    static constexpr int kCompactDataWord = 15;

    // The word n; 0 outside the record.
    std::int32_t Word(int n) const { return n >= 0 && n < kWords ? words[n] : 0; }
    // Sets word n; nothing outside the record.
    void SetWord(int n, std::int32_t value) {
        if (n >= 0 && n < kWords)
            words[n] = value;
    }

    int DisplayMode() const { return Word(kDisplayModeWord); }
    bool ExpandedData() const { return Word(kCompactDataWord) == 0; }

    // The flight data shown, the status lines off; the expanded table.
    std::int32_t words[kWords] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
};

FLIGHT_PREFERENCES& FlightPreferences();
