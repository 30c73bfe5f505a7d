#pragma once

// The session's record of one parachutist (kind 2): for a local one it
// carries its creation and state records, for a copy it owns the copy in
// the program's parachutist list and hands it the states its owner sends.
// It keeps the parachutist's serial, never a pointer: the list may end the
// parachutist first.

#include <cstdint>

#include "net/session/net_objects.h"
#include "planes/crew/parachutist.h"

namespace COCKPIT {

class PARACHUTER_NET_OBJECT : public NET::OBJECT {
public:
    // A copy is taken out of the list when its record goes.
    PARACHUTER_NET_OBJECT(std::uint32_t serial, bool copy)
        : OBJECT(PLANES::PARACHUTER::kObjectKind), serial_(serial), copy_(copy) {}
    ~PARACHUTER_NET_OBJECT() override {
        if (copy_)
            PLANES::Parachutists().Remove(serial_);
    }
    PLANES::PARACHUTER* Parachuter() const { return PLANES::Parachutists().Find(serial_); }
    bool IsCopy() const { return copy_; }

    void ApplyCoordinates(const std::uint8_t* state, int length) override {
        // The session routes a copy's states from its owner only.
        if (PLANES::PARACHUTER* parachuter = Parachuter(); parachuter != nullptr && length > 0)
            parachuter->ApplyState(state, static_cast<std::size_t>(length), parachuter->ClientByte());
    }
    // Whether the state is due at now (always before the first), and if so
    // the interval starts again.
    bool StateDue(std::uint32_t now) {
        if (sent_ && static_cast<std::int32_t>(now - lastSend_) < kStateInterval)
            return false;
        sent_ = true;
        lastSend_ = now;
        return true;
    }

private:
    static constexpr std::int32_t kStateInterval = 250;
    std::uint32_t serial_;
    bool copy_;
    bool sent_ = false;
    std::uint32_t lastSend_ = 0;
};

}  // namespace COCKPIT
