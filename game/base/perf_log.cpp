/*
 * Logs frame and scene counts lap by lap. Start registers OnLap as a time event, OnLap returns its
 * own next due time, and Stop removes the event. Frame figures are differences between the running
 * counter and values saved at the start and at the last lap.
 */
#include "base/perf_log.h"

#include <cstdio>
#include <utility>

#include "base/events/game_clock.h"
#include "base/events/receivers.h"
#include "platform/storage/whole_files.h"

namespace GAME {

namespace {

bool g_firstUse = true;

// The identity of the lap handler among the log's time events.
const char kLapToken = 0;

// Appends one formatted line; false when the log cannot be written.
template <class... ARGS>
bool AppendLine(const std::string& path, const char* format, ARGS... args) {
    char line[512];
    const int length = std::snprintf(line, sizeof line, format, args...);
    if (length < 0)
        return false;
    // snprintf returns the uncut length, so a 600-character line is written as the 511 that fit.
    const std::size_t size =
        static_cast<std::size_t>(length) < sizeof line ? static_cast<std::size_t>(length) : sizeof line - 1;
    return platform::AppendToFile(path, line, size, false);
}

}  // namespace

PERF_LOG::PERF_LOG(std::string folder) : folder_(std::move(folder)) {}

PERF_LOG::~PERF_LOG() {
    Stop();
    // Stop returns early when logging is off, so this clears whatever events remain for this
    // object.
    TIME_EVENTS::RemoveAllOf(this);
}

void PERF_LOG::ResetFirstUse() {
    g_firstUse = true;
}

void PERF_LOG::Start() {
    const std::string path = Path();
    if (g_firstUse) {
        platform::ReplaceWholeFile(path, "", 0);
        g_firstUse = false;
    }
    Stop();
    logging_ = AppendLine(path, ";Start: %u, LapLength=%u\n", GAME_TIME::RealNow(), lapLength_);
    if (!logging_)
        return;
    AppendLine(path, "%s",
               ";FramesRendered, AvgFramesRendered, ObjectsLoaded, ObjectsRendered, PolygonsLoaded, "
               "PolygonsRendered, TexturesLoaded, TexturesRendered\n");
    laps_ = 0;
    framesAtStart_ = statistics.framesRendered;
    framesAtLastLap_ = statistics.framesRendered;
    TIME_EVENTS::Add(this, &kLapToken, 0, GAME_TIME::State().frameBoundary + lapLength_,
                     [this](int) { return OnLap(); });
}

std::uint32_t PERF_LOG::OnLap() {
    ++laps_;
    // Sent before the line is written, so figures that receivers fill in reach this lap's row.
    RECEIVER<STATISTICS>::Send(statistics);
    if (logging_) {
        const STATISTICS& s = statistics;
        // With 100 frames at the start, 160 at lap one and 240 at lap two, the second row begins
        // with 80 and 140 / 2 = 70.
        AppendLine(Path(), "%u, %u,  %u, %u, %u, %u, %u, %u\n", s.framesRendered - framesAtLastLap_,
                   (s.framesRendered - framesAtStart_) / laps_, s.objectsLoaded, s.objectsRendered,
                   s.polygonsLoaded, s.polygonsRendered, s.texturesLoaded, s.texturesRendered);
    }
    framesAtLastLap_ = statistics.framesRendered;
    // Counted from the current frame boundary, not the previous due time, so a late lap moves the
    // later ones back.
    return GAME_TIME::State().frameBoundary + lapLength_;
}

void PERF_LOG::Stop() {
    if (!logging_)
        return;
    TIME_EVENTS::Remove(this, &kLapToken, 0);
    AppendLine(Path(), ";Stop: %u, Frames=%u\n", GAME_TIME::RealNow(),
               statistics.framesRendered - framesAtStart_);
    logging_ = false;
}

}  // namespace GAME
