#pragma once

// The states of local objects packed per frame into session messages 7 to
// 11: a frame's special message (7: full state, 8: with the local player's
// position, 9: neither), plain entries (10) and entries of one state kind
// (11), each [u16 object number][frame state].

#include <cstdint>

#include "net/session/packer.h"

namespace NET {

class PROTO_SESSION;

class STATE_PACKER {
public:
    explicit STATE_PACKER(PROTO_SESSION& session);

    void OpenFull(std::uint16_t number, const std::uint8_t* state, int length);
    void OpenPosition(std::uint16_t number, const std::uint8_t* state, int length);
    // The frame's special message without an object of the player's: type
    // 9 with the current tick and the local position packed fine.
    void OpenNoPlane();
    void Add(std::uint16_t number, const std::uint8_t* state, int length);
    void AddKind(int kind, std::uint16_t number, const std::uint8_t* state, int length);
    void Flush();

    // Bytes held after each buffer's header (tests and the benchmark).
    int Used(int type) const { return used_[type - 7]; }

private:
    void Put(int type, std::uint16_t number, const std::uint8_t* state, int length);
    void Send(int type, int header);
    void AddPlain(std::uint16_t number, const std::uint8_t* state, int length);

    PROTO_SESSION& session_;
    std::uint8_t buffers_[5][kMaxPacket] = {};
    int used_[5] = {};
    bool special_ = false;
    int specialType_ = 9;
    int kind_ = -1;
};

}  // namespace NET
