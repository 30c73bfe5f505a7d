/*
 * Ties game objects and clients to the session: the send methods hand states to the session's
 * state packer or send them directly, and the destructors take the object or client out of the
 * session's tables. An object sends only while it has both a session and a number of 0 or more;
 * before confirmation and after refusal these calls do nothing.
 */
#include "net/session/net_objects.h"

#include <cstring>
#include <vector>

#include "net/session/proto_session.h"

namespace NET {

OBJECT::OBJECT(int kind) : kind_(kind) {}

namespace {

float& NearDistanceSetting() {
    static float distance = 1000.0f;
    return distance;
}

}  // namespace

float OBJECT::NearDistance() {
    return NearDistanceSetting();
}

void OBJECT::SetNearDistance(float distance) {
    // NaN and negative distances would make every copy far.
    NearDistanceSetting() = distance > 0.0f ? distance : 0.0f;
}

// The derived part is already destroyed here, so RemoveObject may use only the base fields and
// must not count on overridden methods.
OBJECT::~OBJECT() {
    if (session_ != nullptr)
        session_->RemoveObject(this);
}

int OBJECT::FrameStateLength() const {
    return kind_ >= 0 && kind_ < kKindCount ? kFrameStateLength[kind_] : 0;
}

int OBJECT::OnEventRecord(const std::uint8_t* entry, int available) {
    return session_ != nullptr ? session_->GetCoordRecordLength(entry, available) : 0;
}

void OBJECT::SendState(const std::uint8_t* state) {
    if (session_ != nullptr && number_ >= 0)
        session_->StatePacker().Add(static_cast<std::uint16_t>(number_), state, FrameStateLength());
}

void OBJECT::SendStateKind(int kind, const std::uint8_t* state) {
    if (session_ != nullptr && number_ >= 0)
        session_->StatePacker().AddKind(kind, static_cast<std::uint16_t>(number_), state, FrameStateLength());
}

void OBJECT::StoreOwnState(const std::uint8_t* state) {
    SendState(state);
}

void OBJECT::StoreOwnStateUrgent(const std::uint8_t* state) {
    if (session_ == nullptr || number_ < 0)
        return;
    SendState(state);
    session_->StatePacker().Flush();
}

void OBJECT::SendFullState(const std::uint8_t* state) {
    if (session_ != nullptr && number_ >= 0)
        session_->StatePacker().OpenFull(static_cast<std::uint16_t>(number_), state, FrameStateLength());
}

void OBJECT::SendPositionState(const std::uint8_t* state) {
    if (session_ != nullptr && number_ >= 0)
        session_->StatePacker().OpenPosition(static_cast<std::uint16_t>(number_), state, FrameStateLength());
}

void OBJECT::SendObjectState(int kind, const std::uint8_t* data, int length) {
    if (session_ == nullptr || number_ < 0 || length < 0)
        return;
    // Four bytes precede the data: type, kind and the number, low byte first, so 0x1234 goes out
    // as 34 12.
    std::vector<std::uint8_t> message(static_cast<std::size_t>(length) + 4);
    message[0] = SESSION_MESSAGE::kObjectState;
    message[1] = static_cast<std::uint8_t>(kind);
    message[2] = static_cast<std::uint8_t>(number_);
    message[3] = static_cast<std::uint8_t>(number_ >> 8);
    // With length 0 the data pointer is not touched and may be null.
    if (length > 0)
        std::memcpy(message.data() + 4, data, static_cast<std::size_t>(length));
    session_->Send(message.data(), static_cast<int>(message.size()));
}

CLIENT::~CLIENT() {
    PROTO_SESSION* session = session_;
    const std::vector<OBJECT*> owned = objects_;
    for (OBJECT* object : owned) {
        // Without an owner the object's RemoveObject leaves this client's list alone; the list is
        // cleared once after the loop.
        object->owner_ = nullptr;
        if (session != nullptr && session->creator_ != nullptr)
            session->creator_->DeleteObject(object);
        else
            delete object;
    }
    objects_.clear();
    // Comes last, so deletion entries appended by its objects precede its own.
    if (session != nullptr)
        session->RemoveClient(this);
}

}  // namespace NET
