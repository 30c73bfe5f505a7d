#pragma once

// The session's records of participants and replicated objects: every
// client of a game is a CLIENT, every object that exists for all of them an
// OBJECT with the server's 16-bit number. Game objects derive from OBJECT
// and answer its virtual operations; the game client makes them through
// OBJECT_CLIENT_CREATOR.

#include <cstdint>
#include <vector>

namespace NET {

class PROTO_SESSION;
class CLIENT;

// The session's object messages by their first byte.
namespace SESSION_MESSAGE {
constexpr std::uint8_t kCreate = 2;
constexpr std::uint8_t kDelete = 3;  // [u16 object number]
constexpr std::uint8_t kConfirm = 5;
constexpr std::uint8_t kCoordinates = 7;
// [u8 kind][u16 object number][the object's data]
constexpr std::uint8_t kObjectState = 12;
constexpr std::uint8_t kBundle = 13;
}  // namespace SESSION_MESSAGE

// The lengths of the states of each kind (a creation record's low 4 bits;
// kind 0 is the client record): the full state of creations and
// registrations, and the frame state of coordinate entries.
inline constexpr int kKindCount = 9;
inline constexpr int kFullStateLength[kKindCount] = {35, 28, 10, 8, 74, 10, 6, 4, 28};
inline constexpr int kFrameStateLength[kKindCount] = {0, 74, 32, 34, 21, 22, 24, 24, 76};

class OBJECT {
public:
    explicit OBJECT(int kind);
    // Leaves the session: a confirmed local object is reported to the server
    // unless the server deleted it.
    virtual ~OBJECT();
    OBJECT(const OBJECT&) = delete;
    OBJECT& operator=(const OBJECT&) = delete;

    virtual void ApplyCoordinates(const std::uint8_t* /*state*/, int /*length*/) {}
    virtual void OnConfirmed() {}
    virtual void OnRefused(int /*code*/) {}
    // The bytes of a deletion entry's event record (available counts from
    // the object number); by default the game client's length of the kind.
    virtual int OnEventRecord(const std::uint8_t* entry, int available);
    virtual void OnState(int /*kind*/, const std::uint8_t* /*data*/, int /*length*/) {}
    virtual void AdvanceTicks(int /*n*/) {}
    virtual void StepTick() {}
    virtual void EndTickSteps(int /*n*/) {}
    virtual void EndTickUpdate() {}
    virtual void BeginTickUpdate() {}
    // A computer unit's event addressed to the object (message 51): its
    // value, the other object's number (-1: none) and the event's kind.
    virtual void OnUnitEvent(int /*value*/, int /*other*/, int /*kind*/) {}
    // Once a frame after a copy's steps: its shown place moves toward the
    // state it follows.
    virtual void Blend() {}
    // Once a frame: whether the copy is near enough to the viewer to matter
    // (NearDistance() and the object's own reach); the session keeps the answer.
    virtual bool IsNear() { return true; }
    bool Near() const { return near_; }

    // The program-wide near distance (1000 unless changed; negative values are taken as 0).
    static float NearDistance();
    static void SetNearDistance(float distance);

    // Local states into the frame's state packer, and a type-12 record.
    void SendState(const std::uint8_t* state);
    void SendStateKind(int kind, const std::uint8_t* state);
    // The player's own object: its state into the frame's state packer, or
    // (urgent) sent at once with what the packer holds.
    void StoreOwnState(const std::uint8_t* state);
    void StoreOwnStateUrgent(const std::uint8_t* state);
    void SendFullState(const std::uint8_t* state);
    void SendPositionState(const std::uint8_t* state);
    void SendObjectState(int kind, const std::uint8_t* data, int length);

    int Kind() const { return kind_; }
    int FrameStateLength() const;
    std::int32_t Number() const { return number_; }
    CLIENT* Owner() const { return owner_; }
    PROTO_SESSION* Session() const { return session_; }
    bool DeletedByServer() const { return deletedByServer_; }
    bool Remote() const { return remote_; }
    std::int32_t TickMark() const { return tickMark_; }
    std::uint32_t LastReceiveTime() const { return lastReceive_; }
    // How long the copy has not been heard from at now (ms): a signed
    // difference, so a copy heard "later" than now (the clock re-based) is
    // not old.
    std::int32_t SilentFor(std::uint32_t now) const { return static_cast<std::int32_t>(now - lastReceive_); }
    std::uint32_t StateTime() const { return stateTime_; }
    void SetStepWise(bool stepWise) { stepWise_ = stepWise; }
    bool StepWise() const { return stepWise_; }
    // Sent in place of the plain number when the object is deleted.
    void SetDeletionRecord(std::vector<std::uint8_t> record) { deletionRecord_ = std::move(record); }
    const std::vector<std::uint8_t>& DeletionRecord() const { return deletionRecord_; }

private:
    friend class PROTO_SESSION;
    friend class CLIENT;
    std::int32_t number_ = -1;
    std::int32_t tickMark_ = 0;
    CLIENT* owner_ = nullptr;
    int kind_ = 0;
    std::vector<std::uint8_t> deletionRecord_;
    std::uint32_t lastReceive_ = 0;
    std::uint32_t stateTime_ = 0;
    bool deletedByServer_ = false;
    bool stepWise_ = false;
    bool marked_ = false;  // a state arrived this frame
    bool remote_ = false;
    bool near_ = true;
    PROTO_SESSION* session_ = nullptr;
};

class CLIENT {
public:
    explicit CLIENT(int number) : number_(number) {}
    // Removes the objects it still owns, then leaves the session (reported
    // unless the server deleted it).
    virtual ~CLIENT();
    CLIENT(const CLIENT&) = delete;
    CLIENT& operator=(const CLIENT&) = delete;

    int Number() const { return number_; }
    PROTO_SESSION* Session() const { return session_; }
    const std::vector<OBJECT*>& Objects() const { return objects_; }
    bool DeletedByServer() const { return deletedByServer_; }

private:
    friend class PROTO_SESSION;
    int number_;
    PROTO_SESSION* session_ = nullptr;
    std::vector<OBJECT*> objects_;
    bool deletedByServer_ = false;
};

// What the session asks of the game to make and end clients and objects.
class OBJECT_CLIENT_CREATOR {
public:
    virtual ~OBJECT_CLIENT_CREATOR() = default;
    // numbers: the 13 bytes after the full state (owner, object number,
    // fine position); record: the full state. Null: none made.
    virtual OBJECT* CreateObject(const std::uint8_t* numbers, const std::uint8_t* record) = 0;
    virtual void DeleteObject(OBJECT* object) = 0;
    // number: the client number field; record: the 41-byte client record.
    virtual void CreateClient(const std::uint8_t* number, const std::uint8_t* record) = 0;
    virtual void DeleteClient(CLIENT* client) = 0;
};

}  // namespace NET
