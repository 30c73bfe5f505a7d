#pragma once

// The session's tables and message handling over any sender: the client and
// object tables, dispatch of session messages 0 to 19 (fragments, creations,
// deletions, confirmations, coordinates, object states and bundles), the
// packers and the frame bundle, the creation queue and the per-frame tick
// update of remote objects. NET::SESSION puts it over the network library.

#include <cstdint>
#include <vector>

#include "net/session/create_queue.h"
#include "net/session/net_objects.h"
#include "net/session/packer.h"
#include "net/session/state_packer.h"

namespace NET {

// The interval of the local player's state: shortened by every coordinate
// message, grown by a step after each send up to the maximum.
struct SEND_INTERVAL {
    std::uint32_t due = 0;
    std::uint32_t minimum = 0;
    std::uint32_t maximum = 0;
    std::uint32_t current = 0;
    std::uint32_t step = 0;

    bool Due(std::uint32_t now) const { return static_cast<std::int32_t>(now - due) >= 0; }
    void Rearm(std::uint32_t now);
    void Shorten();
};

class PROTO_SESSION {
public:
    static constexpr int kMaxClients = 512;
    // The largest object count of any game definition.
    static constexpr int kMaxObjects = 2048;
    static constexpr int kFragmentData = 1449;
    static constexpr int kBundleLimit = 1352;

    PROTO_SESSION(OBJECT_CLIENT_CREATOR* creator, std::uint32_t minimumInterval,
                  std::uint32_t maximumInterval, std::uint32_t intervalStep);
    virtual ~PROTO_SESSION();
    PROTO_SESSION(const PROTO_SESSION&) = delete;
    PROTO_SESSION& operator=(const PROTO_SESSION&) = delete;

    // The sender: whole messages (split when long) and unacknowledged
    // coordinate packets.
    virtual void Send(const std::uint8_t* message, int length) = 0;
    virtual void SendUnacknowledged(const std::uint8_t* bytes, int length) = 0;

    // What the game client answers: the whole length of a deletion entry of
    // an object it does not hold (0: unknown, the rest of the message is
    // dropped), the score update around a deletion message, and every
    // message coded 20 or more.
    virtual int GetCoordRecordLength(const std::uint8_t* entry, int available) = 0;
    virtual void OnScoreUpdateBegin(float /*a*/, float /*b*/) {}
    virtual void OnScoreUpdateEnd(float /*a*/, float /*b*/) {}
    virtual void OnGameMessage(const std::uint8_t* message, int length) = 0;

    // A message from the server; sender is the client it came from when the
    // transport names one (-1 when it does not: the server's relayed layouts
    // carry no sender). Handlers read it as MessageSender while it runs.
    void Dispatch(const std::uint8_t* message, int length, int sender = -1);
    int MessageSender() const { return sender_; }

    // The frame bundle of coordinate messages.
    void BeginFrame() { packing_ = true; }
    void EndFrame();
    void SendCoordinates(const std::uint8_t* message, int length);
    void FlushFrame();
    void DiscardQueuedObjects();
    void ResetBuffers();

    // Replicated objects and clients.
    void RegisterObject(OBJECT* object, const std::uint8_t* fullState);
    void AddClient(CLIENT* client);
    void RemoveClient(CLIENT* client);
    void DeleteAllClients();
    void AddObject(OBJECT* object);
    void RemoveObject(OBJECT* object);
    void CreateQueuedObject(const QUEUED_RECORD& record);
    // Each copy once a frame: its missed ticks caught up (when a state
    // came), then its blend and its nearness.
    void UpdateRemoteObjects(int ticks);
    void CatchUpTicks(OBJECT& object, std::uint16_t tick, int ticks);
    void ClearTickMarks();

    CLIENT* Client(int number) const;
    OBJECT* Object(int number) const;
    CLIENT* LocalClient() const { return localClient_; }
    const std::vector<OBJECT*>& RemoteObjects() const { return remote_; }
    std::size_t PendingRegistrations() const { return pending_.size(); }
    const float* LocalPosition() const { return localPosition_; }
    void SetLocalPosition(float x, float y, float z);
    int FrameRate() const { return frameRate_; }
    void SetFrameRate(int framesPerSecond) { frameRate_ = framesPerSecond; }
    PACKER& Packer() { return packer_; }
    STATE_PACKER& StatePacker() { return statePacker_; }
    CREATE_QUEUE& CreateQueue() { return queue_; }
    SEND_INTERVAL& Interval() { return interval_; }
    bool JoinOpen() const { return !fragment_.empty(); }

    // The first session made, through which network objects find theirs.
    static PROTO_SESSION* Current();

protected:
    friend class CLIENT;
    OBJECT_CLIENT_CREATOR* creator_;
    // Bytes of the frame bundle sent (counted by the session).
    virtual void CountSent(int /*length*/) {}

private:
    void DispatchAt(const std::uint8_t* message, int length, int depth);
    void OnFragment(const std::uint8_t* message, int length, int depth);
    void OnBundle(const std::uint8_t* message, int length, int depth);
    void OnCreate(const std::uint8_t* message, int length);
    void OnDelete(const std::uint8_t* message, int length);
    void OnConfirm(const std::uint8_t* message, int length);
    void OnCoordinates(const std::uint8_t* message, int length);
    void OnObjectState(const std::uint8_t* message, int length);
    void DeleteClientByServer(CLIENT* client);
    void SendBundle();

    int sender_ = -1;
    struct PENDING {
        OBJECT* object;
        std::uint16_t registration;
    };

    CLIENT* localClient_ = nullptr;
    int frameRate_ = 25;
    std::vector<CLIENT*> clients_;
    std::vector<OBJECT*> objects_;
    std::vector<OBJECT*> remote_;
    std::vector<std::uint8_t> fragment_;
    std::size_t fragmentCapacity_ = 0;
    int fragmentRemaining_ = 0;
    CREATE_QUEUE queue_;
    SEND_INTERVAL interval_;
    std::vector<PENDING> pending_;
    std::uint16_t registrations_ = 0;
    PACKER packer_;
    STATE_PACKER statePacker_;
    float localPosition_[3] = {};
    std::uint8_t bundle_[kMaxPacket] = {15};
    int bundleUsed_ = 1;
    bool packing_ = false;
};

}  // namespace NET
