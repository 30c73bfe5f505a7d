#pragma once

// What both map screens share beside their controls: a receiver of one
// game event kept as a member (the frames already receive some of the
// same events), the server's scene answers handed to the map view, and
// whether the camp panels show holdings.

#include <cstdint>
#include <functional>
#include <utility>

#include "base/events/receivers.h"

namespace MAPI {
class MAP;
}

namespace HQ {

template <class E>
class EVENT_HOOK : public GAME::RECEIVER<E> {
public:
    explicit EVENT_HOOK(std::function<void(E&)> handler) : handler_(std::move(handler)) {}
    void Receive(E& event) override { handler_(event); }

private:
    std::function<void(E&)> handler_;
};

// A little-endian 32-bit value and the 16-bit scene number of an answer's record.
std::int32_t RecordInt(const std::uint8_t* p);
int RecordScene(const std::uint8_t* p);

// Records of the answers to 69 (3 bytes) and 71 (41 bytes) for the view.
void PassSceneStates(MAPI::MAP* view, int count, const std::uint8_t* records);
void PassSceneProduction(MAPI::MAP* view, int count, const std::uint8_t* records);
// Redraws the view (no recentring).
void RedrawMap(MAPI::MAP* view);

// Connected to a server in a game of type m: the panels show the camps' holdings.
bool ShowsHoldings();

// The calendar second now: the game's time source, else the system clock.
std::uint32_t MapScreenNow();

}  // namespace HQ
