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
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/object_data.h"
#include "world/objects/interface_object.h"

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
    // The mission forgets the object wherever it names it (and chooses
    // another when it was the one followed).
    virtual void ForgetObject(GAME_OBJECT& /*object*/) {}
    // The server is told of a local object's loss.
    virtual void SendObjectLoss(GAME_OBJECT& /*object*/, int /*kind*/, int /*reason*/) {}
    // The same for a part of the object that is no game object of its own
    // (a train's car at place 1 or more; place 0 is the object itself).
    virtual void SendPartLoss(GAME_OBJECT& /*object*/, int /*place*/, int /*kind*/, int /*reason*/) {}
    // The game definition's friendly-fire percentage (false: none loaded).
    virtual bool FriendlyFirePercent(int& /*percent*/) { return false; }
    // The lobby's name of a squadron ("" when unknown).
    virtual std::string SquadronName(int /*squadron*/) { return std::string(); }
    // The session's network object of a game object: made with it and
    // deleted when it goes.
    virtual void NetObjectCreated(GAME_OBJECT& /*object*/) {}
    virtual void NetObjectDestroyed(GAME_OBJECT& /*object*/) {}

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

// The pilot or player record an object belongs to (kept by the session's
// client list online, by the objects themselves offline).
struct OWNER_RECORD {
    std::string name;
    int rank = -1;
    int number = -1;
    int squadron = -1;  // -1: none
    int value = 0;
};

// What friendly-fire judging asks of the projectile that hit.
class PROJECTILE_VIEW {
public:
    virtual ~PROJECTILE_VIEW() = default;
    virtual int Kind() const = 0;
    virtual int Side() const = 0;
    // A kind-5 projectile that hurts its own side.
    virtual bool SelfDamage() const = 0;
    // Its owner is a gun of the player's plane.
    virtual bool FromPlayerPlane() const = 0;
    virtual void ReportFriendlyDamage(float damage) = 0;
};

// A handle that forgets its game object when the object goes.
class GAME_OBJECT_HANDLE {
public:
    GAME_OBJECT_HANDLE() = default;
    explicit GAME_OBJECT_HANDLE(GAME_OBJECT* object) { Set(object); }
    GAME_OBJECT_HANDLE(const GAME_OBJECT_HANDLE& other) { Set(other.object_); }
    GAME_OBJECT_HANDLE& operator=(const GAME_OBJECT_HANDLE& other) {
        Set(other.object_);
        return *this;
    }
    ~GAME_OBJECT_HANDLE() { Set(nullptr); }
    void Set(GAME_OBJECT* object);
    GAME_OBJECT* Get() const { return object_; }

private:
    friend class GAME_OBJECT;
    struct LINK : HIT_LINK {
        GAME_OBJECT_HANDLE* handle = nullptr;
    };
    GAME_OBJECT* object_ = nullptr;
    LINK link_;
};

// A program-wide intrusive list of game objects.
class GAME_OBJECT_LIST {
public:
    struct LINK : HIT_LINK {
        GAME_OBJECT* object = nullptr;
    };
    void Add(LINK& link) { link.LinkAfter(head_); }
    bool Empty() const { return !head_.IsLinked(); }
    // The members, newest first.
    std::vector<GAME_OBJECT*> Members() const;

private:
    HIT_LINK head_;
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

    // The moving objects in the world, and the game objects of a network
    // class.
    static GAME_OBJECT_LIST& MovingObjects();
    static GAME_OBJECT_LIST& ClassList(int networkClass);
    static GAME_OBJECT_LIST& SecondList();
    void LinkSecond() { SecondList().Add(secondLink_); }

    // Shows the model and joins the world's lists (once).
    void EnterWorld();
    // Hides the model (kept), leaves the lists and the mission's references.
    void LeaveWorld();
    bool HasEntered() const { return entered_; }

    void SetOwner(std::shared_ptr<OWNER_RECORD> owner) {
        owner_ = std::move(owner);
        squadronName_.reset();
    }
    const OWNER_RECORD* Owner() const { return owner_.get(); }
    // The other's owner moves here (offline this object's own goes).
    void TakeOwnerFrom(GAME_OBJECT& other);
    std::string GetOwnerName() const;
    // The owner's rank title (long form or short); "" without an owner or rank.
    std::string GetOwnerField(bool longForm) const;
    static std::string RankTitle(int rank, bool longForm);
    const std::string& GetOwnerSquadronName();
    int GetOwnerValue() const { return owner_ != nullptr ? owner_->value : 0; }

    // Whether the hit counts as enemy fire; a friendly hit by the player's
    // plane is reported to the shooter when it scales to one point or more.
    bool IsFriendlyFire(PROJECTILE_VIEW& projectile, float damage) {
        return IsFriendlyFireFor(side_, projectile, damage);
    }
    // The same test for a unit of the side that is no game object of its own.
    static bool IsFriendlyFireFor(int side, PROJECTILE_VIEW& projectile, float damage);
    // The distance to the player's object, once per frame time (0 without one).
    float GetDistanceToPlayer();
    // Runs the area triggers of the 3 x 3 grid cells around the object.
    void CheckAreaTriggers();

    // A network record not yet sent (the object is then not reported lost).
    void SetPendingRecord(bool pending) { pendingRecord_ = pending; }
    // The network part's two time stamps (game time - 100 ms at construction).
    std::uint32_t NetStamp(int i) const { return netStamps_[i & 1]; }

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
    friend class GAME_OBJECT_HANDLE;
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
    GAME_OBJECT_LIST::LINK movingLink_;
    GAME_OBJECT_LIST::LINK classLink_;
    GAME_OBJECT_LIST::LINK secondLink_;
    bool entered_ = false;
    bool pendingRecord_ = false;
    std::shared_ptr<OWNER_RECORD> owner_;
    std::optional<std::string> squadronName_;
    float playerDistance_ = 0.0f;
    std::optional<std::uint32_t> playerDistanceStamp_;
    std::uint32_t netStamps_[2];
    HIT_LINK handles_;
};
