#pragma once

// What a plane asks of the network game to replicate itself: the session
// registration of an owned plane under its creation record, its state
// records and its game messages (message 73). The shell installs it over
// the game client; without it (offline) planes send nothing. Tests install
// testing/recording_plane_network.h.

#include <cstdint>

namespace PLANES {

class PLANE;

struct PLANE_NETWORK {
    static constexpr const char* kInterfaceName = "PLANE_NETWORK";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PLANE_NETWORK();

    // The network game's stop-sending flag.
    virtual bool SendingStopped() = 0;
    // The owned plane announced with its creation record; false when the
    // session took nothing.
    virtual bool RegisterPlane(PLANE& plane, const std::uint8_t* record, int length) = 0;
    // A state record of the player's plane (ordinary or urgent) or of
    // another owned plane (by state kind, -1 the plain state).
    virtual void SendPlaneState(PLANE& plane, const std::uint8_t* record, int length, bool urgent,
                                int kind) = 0;
    virtual void SendMessage(const std::uint8_t* message, int length) = 0;
};

}  // namespace PLANES
