#include "base/perf_log.h"

#include <utility>

#include "base/game_clock.h"
#include "base/receivers.h"

namespace GAME {

namespace {

bool g_firstUse = true;

// The identity of the lap handler among the log's time events.
const char kLapToken = 0;

}  // namespace

PERF_LOG::PERF_LOG(std::string folder) : folder_(std::move(folder)) {}

PERF_LOG::~PERF_LOG() {
    Stop();
    TIME_EVENTS::RemoveAllOf(this);
}

void PERF_LOG::ResetFirstUse() {
    g_firstUse = true;
}

void PERF_LOG::Start() {
    const std::string path = Path();
    if (g_firstUse) {
        if (std::FILE* emptied = std::fopen(path.c_str(), "w"))
            std::fclose(emptied);
        g_firstUse = false;
    }
    Stop();
    file_ = std::fopen(path.c_str(), "a");
    if (file_ == nullptr)
        return;
    std::fprintf(file_, ";Start: %u, LapLength=%u\n", GAME_TIME::RealNow(), lapLength_);
    std::fprintf(file_,
                 ";FramesRendered, AvgFramesRendered, ObjectsLoaded, ObjectsRendered, PolygonsLoaded, "
                 "PolygonsRendered, TexturesLoaded, TexturesRendered\n");
    std::fflush(file_);
    laps_ = 0;
    framesAtStart_ = statistics.framesRendered;
    framesAtLastLap_ = statistics.framesRendered;
    TIME_EVENTS::Add(this, &kLapToken, 0, GAME_TIME::State().frameBoundary + lapLength_,
                     [this](int) { return OnLap(); });
}

std::uint32_t PERF_LOG::OnLap() {
    ++laps_;
    RECEIVER<STATISTICS>::Send(statistics);
    if (file_ != nullptr) {
        const STATISTICS& s = statistics;
        std::fprintf(file_, "%u, %u,  %u, %u, %u, %u, %u, %u\n", s.framesRendered - framesAtLastLap_,
                     (s.framesRendered - framesAtStart_) / laps_, s.objectsLoaded, s.objectsRendered,
                     s.polygonsLoaded, s.polygonsRendered, s.texturesLoaded, s.texturesRendered);
        std::fflush(file_);
    }
    framesAtLastLap_ = statistics.framesRendered;
    return GAME_TIME::State().frameBoundary + lapLength_;
}

void PERF_LOG::Stop() {
    if (file_ == nullptr)
        return;
    TIME_EVENTS::Remove(this, &kLapToken, 0);
    std::fprintf(file_, ";Stop: %u, Frames=%u\n", GAME_TIME::RealNow(),
                 statistics.framesRendered - framesAtStart_);
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace GAME
