#pragma once

// The performance log: frame-rate laps of a running mission written to
// "perf.log" once per second of game time. The owner counts rendered frames
// in statistics.framesRendered; the laps run as a time event on the frame
// clock. The first start of a run empties the file, later starts append.
//
//     GAME::PERF_LOG log(GetWritableFolder());
//     log.Start();
//     ++log.statistics.framesRendered;   // every rendered frame
//     log.Stop();

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/events/time_events.h"

namespace GAME {

class PERF_LOG : public TIME_EVENT_CLIENT {
public:
    // The figures of one lap. Receivers of RECEIVER<PERF_LOG::STATISTICS>
    // are offered the record at each lap and may fill in their figures.
    struct STATISTICS {
        std::uint32_t framesRendered = 0;
        std::uint32_t objectsLoaded = 0;
        std::uint32_t objectsRendered = 0;
        std::uint32_t polygonsLoaded = 0;
        std::uint32_t polygonsRendered = 0;
        std::uint32_t texturesLoaded = 0;
        std::uint32_t texturesRendered = 0;
    };

    static constexpr const char* kFileName = "perf.log";
    static constexpr std::uint32_t kLapLength = 1000;

    // folder: where "perf.log" goes, ending with a separator (empty: the
    // current folder).
    explicit PERF_LOG(std::string folder = std::string());
    PERF_LOG(const PERF_LOG&) = delete;
    PERF_LOG& operator=(const PERF_LOG&) = delete;
    ~PERF_LOG() override;

    // Opens the log for appending (emptying it first at the run's first
    // start) and schedules the laps; a file that cannot be opened leaves
    // logging off without a word.
    void Start();
    // Writes the stop line and closes the log; nothing when none is open.
    void Stop();
    // One lap: answers the next due time.
    std::uint32_t OnLap();

    bool IsLogging() const { return logging_; }
    std::string Path() const { return folder_ + kFileName; }

    // Makes the next start the run's first again (tests).
    static void ResetFirstUse();

    STATISTICS statistics;

private:
    std::string folder_;
    bool logging_ = false;
    std::uint32_t laps_ = 0;
    std::uint32_t framesAtStart_ = 0;
    std::uint32_t framesAtLastLap_ = 0;
    std::uint32_t lapLength_ = kLapLength;
};

}  // namespace GAME
