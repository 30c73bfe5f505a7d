#pragma once

// GAME_OBJECT: the base of every moving world object replicated through the
// network session. Adds to the interface object its side, owner and network
// number, the state-send timing, the kill-credit record and the replication
// of hit marks and smoke points between the local object and its copies.
//
// The session, the mission runtime and the units sit above this module and
// reach these objects through GAME_OBJECT_SERVICES, which they install.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "app/interface_object.h"
#include "services/object_data.h"

class GAME_OBJECT;

// What game objects need of the session and the mission runtime.
class GAME_OBJECT_SERVICES {
public:
    virtual ~GAME_OBJECT_SERVICES() = default;
    virtual bool SessionExists() = 0;
    virtual bool SendingSuspended() = 0;
    // Session message 12: kind byte, object number, data.
    virtual void SendObjectData(GAME_OBJECT& object, int kind, const std::vector<std::uint8_t>& data) = 0;
    virtual void Send(const std::vector<std::uint8_t>& message) = 0;
    virtual GAME_OBJECT* PlayerObject() = 0;
    virtual int PlayerClient() = 0;
    // Leave the mission showing game text n.
    virtual void RequestMissionExit(int text, bool exitFlag) = 0;
    // The player's plane restored after a refusal (false: not allowed or no plane).
    virtual bool RestorePlayerPlane() = 0;
    virtual void EndFlight(int result) = 0;
    virtual bool AreSidesHostile(int a, int b) = 0;
    // A ship's smoke effect of an entry: started at the point or removed.
    virtual void StartSmoke(GAME_OBJECT& object, int index, int kind, const VECTOR3& point) = 0;
    virtual void RemoveSmoke(GAME_OBJECT& object, int index) = 0;

    // Null: objects act as without a session.
    static GAME_OBJECT_SERVICES* Current();
    static void SetCurrent(GAME_OBJECT_SERVICES* services);
};

// Kill-credit and report record of a game object.
struct GAME_OBJECT_REPORT {
    int type = -1;
    int side = -1;
    int number = -1;
    int client = -1;
    int ownerNumber = 0;
    std::string name;
    std::string rank;
    // Fatal for an object type without a report class.
    void Fill(const GAME_OBJECT& object);
};

struct DAMAGE_RECORD {
    std::uint32_t time = 0;
    int amount = 0;
    GAME_OBJECT_REPORT attacker;
};

class GAME_OBJECT : public INTERFACE_OBJECT {
public:
    static constexpr int kMaxSendInterval = 15000;
    static constexpr std::uint32_t kDamageLifetime = 300000;
    static constexpr std::uint32_t kShipDamageLifetime = 2700000;
    static constexpr int kShipType = 15;

    GAME_OBJECT(OBJECT* model, const char* modelName, const char* collisionName, int flags, int networkClass);
    ~GAME_OBJECT() override;

    // The object's report class, from its type.
    static int ReportType(int objectType);

    int Side() const { return side_; }
    virtual void SetSide(int side) { side_ = side; }
    int Number() const { return number_; }
    void SetNumber(int number) { number_ = number; }
    int Client() const { return client_; }
    void SetClient(int client) { client_ = client; }
    bool IsRemote() const { return remote_; }
    void SetRemote(bool remote) { remote_ = remote; }
    int NetworkClass() const { return networkClass_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    void SetSendInterval(int milliseconds) { sendInterval_ = milliseconds; }
    int SendInterval() const { return sendInterval_; }
    bool IsStateSendDue(std::uint32_t now);

    void HitTest(const VECTOR3& point, const VECTOR3& direction, float value, float size) override;
    // A projectile of a kind with its hit value hit the object at the point
    // (model frame): the effect and its sound.
    void OnHit(int projectileKind, int hitValue, int hitKind, const VECTOR3& point);
    // Game text of an owner's rank title: 770 + 2r long, 771 + 2r short (r in 0..12).
    static int RankTextNumber(int rank, bool longForm);
    // Once a frame with a session: pending hit marks and changed smoke points.
    void SendObjectData(std::uint32_t frameTime);
    // Received object data of a kind; sender is the client that sent it
    // (-1 unknown): data from another client than the owner are refused.
    void OnObjectData(int kind, const std::uint8_t* data, int length, int sender);
    int AppliedHitMarks() const { return appliedHitMarks_; }
    const std::vector<GAME::HIT_MARK>& PendingHitMarks() const { return pendingHitMarks_; }

    // A received position into the last received position; the blend factor
    // grows with the age of the state (ms): fine age x slope + offset (the two
    // configurable values), coarse age x 0.0001 + 0.01 within 0.0001..1.
    void UpdateBlendFine(const std::uint8_t* packed, std::uint32_t age);
    void UpdateBlendCoarse(const std::uint8_t* packed, std::uint32_t age);
    static void SetFineBlend(float slope, float offset);
    float BlendFactor() const { return blend_; }
    const VECTOR3& LastReceivedPosition() const { return received_; }

    void SetSmokeCount(int count) { smoke_.resize(static_cast<std::size_t>(count)); }
    void SetSmokePoint(int index, const VECTOR3& position, int kind, std::uint32_t frameTime);
    void ClearSmokePoint(int index, std::uint32_t frameTime);
    const std::vector<GAME::PACKED_SMOKE_INFO>& SmokePoints() const { return smoke_; }

    void AddDamage(const DAMAGE_RECORD& record) {
        damage_.push_back(record);
        damageSum_ = -1;
    }
    int SumAttackerDamage(std::uint32_t now);
    const GAME_OBJECT_REPORT& KillCredit() const { return killCredit_; }

    // The server confirmed the number; numbers made before it are reported.
    void OnConfirmed(int number);
    void QueueNumberReport(std::uint16_t number) { numbersToReport_.push_back(number); }
    void OnRefused(int code);

private:
    int side_ = -1;
    int number_ = -1;
    int client_ = -1;
    bool remote_ = false;
    int networkClass_;
    std::string name_;
    int appliedHitMarks_ = 0;
    int confirmedFlag_ = 0;
    std::uint32_t lastSend_;
    int sendInterval_ = 250;
    float blend_ = 0.1f;
    VECTOR3 received_ = {0, 0, 0};
    int damageSum_ = -1;
    GAME_OBJECT_REPORT killCredit_;
    std::list<DAMAGE_RECORD> damage_;
    std::uint32_t hitMarkSendTime_ = 0;
    std::uint32_t smokeSendTime_ = 0;
    std::vector<GAME::HIT_MARK> pendingHitMarks_;
    std::vector<GAME::PACKED_SMOKE_INFO> smoke_;
    std::vector<std::uint16_t> numbersToReport_;
    int previousNumber_ = -1;
};
