#pragma once

// Test support: replayed objects that record every call as a line of text
// ("create 3", "destroy 3", "plane 3 100 fwd", "record 25 back", ...), and
// a host whose time a test sets.

#include <cstdint>
#include <string>
#include <vector>

#include "film/film_host.h"
#include "film/film_replay.h"

namespace FILM_TESTING {

struct RECORDING_REPLAY : FILM_REPLAY {
    std::vector<std::string> calls;
    std::vector<std::vector<std::uint8_t>> records;  // every record handed on
    std::vector<PLANE_BIRTH> births;

    void CreatePlane(const PLANE_BIRTH& birth) override {
        births.push_back(birth);
        calls.push_back("create " + std::to_string(birth.number));
    }
    void DestroyPlane(int number, bool) override { calls.push_back("destroy " + std::to_string(number)); }
    void PlaneRecord(int number, RECORD record, bool forward) override {
        records.emplace_back(record.begin(), record.end());
        calls.push_back("plane " + std::to_string(number) + " " + std::to_string(record[0]) +
                        (forward ? " fwd" : " back"));
    }
    void Record(RECORD record, bool forward) override {
        records.emplace_back(record.begin(), record.end());
        calls.push_back("record " + std::to_string(record[0]) + (forward ? " fwd" : " back"));
    }
    void Started() override { calls.push_back("started"); }
    void Stopped() override { calls.push_back("stopped"); }
};

struct FAKE_FILM_HOST : FILM_HOST {
    std::int64_t now = 0;
    int ended = 0;
    std::int64_t Now() override { return now; }
    void PlaybackEnded() override { ++ended; }
};

}  // namespace FILM_TESTING
