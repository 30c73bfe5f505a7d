/*
 * Keeps what world objects have in common: their lists, owner, damage record and exchange with
 * other machines. The constructor files an object under its network class, EnterWorld adds it to
 * the moving objects, and LeaveWorld, which the destructor also runs, takes it out of every list.
 * Hits and smoke changes on a local object are stored and sent about a second later by
 * SendObjectData; on a remote copy OnObjectData applies them. All of it goes through one shared
 * services pointer that may be null, so each use is guarded by a test or by WithSession.
 */
#include "world/objects/game_object.h"

#include <algorithm>

#include "base/events/game_clock.h"
#include "base/fast_maths.h"
#include "base/packed_positions.h"
#include "files/fatal_report.h"
#include "files/game_texts.h"
#include "scene/objects/scene_object.h"
#include "world/engine_effects.h"
#include "world/grids/area_grid.h"

namespace {

using GAME::HIT_MARK;
using GAME::PACKED_SMOKE_INFO;

GAME_OBJECT_SERVICES*& Services() {
    static GAME_OBJECT_SERVICES* services = nullptr;
    return services;
}

bool WithSession() {
    return Services() != nullptr && Services()->SessionExists();
}

// Game times are wrapping millisecond counts.
bool Earlier(std::uint32_t a, std::uint32_t b) {
    // The signed difference keeps the order right across the wrap: 5 is not earlier than
    // 4294967291, as the difference is 10. It holds while the two times are less than 2^31 ms
    // (about 24 days) apart.
    return static_cast<std::int32_t>(a - b) < 0;
}

VECTOR3 ToVector(const float v[3]) {
    return VECTOR3{v[0], v[1], v[2]};
}

// Shared by all objects and changed through SetFineBlend; with these defaults an age of 1000 ms
// gives a blend of 0.5.
struct FINE_BLEND {
    float slope = 0.0005f;
    float offset = 0.0f;
};

FINE_BLEND& FineBlend() {
    static FINE_BLEND blend;
    return blend;
}

AREA_GRID*& Grid() {
    static AREA_GRID* grid = nullptr;
    return grid;
}

}  // namespace

AREA_GRID* AREA_GRID::Current() {
    return Grid();
}
void AREA_GRID::SetCurrent(AREA_GRID* grid) {
    Grid() = grid;
}

std::vector<GAME_OBJECT*> GAME_OBJECT_LIST::Members() const {
    std::vector<GAME_OBJECT*> members;
    // The list is a ring closed by head_, which carries no object. The result is a snapshot of
    // pointers it does not own, so a caller may link or unlink objects while walking it.
    for (const HIT_LINK* link = head_.next; link != &head_; link = link->next)
        members.push_back(static_cast<const LINK*>(link)->object);
    return members;
}

void GAME_OBJECT_HANDLE::Set(GAME_OBJECT* object) {
    // Leaving the old object's ring first keeps the handle in at most one ring; with null it stays
    // unlinked and empty.
    link_.Unlink();
    object_ = object;
    link_.handle = this;
    if (object != nullptr)
        link_.LinkAfter(object->handles_);
}

GAME_OBJECT_LIST& GAME_OBJECT::MovingObjects() {
    static GAME_OBJECT_LIST list;
    return list;
}

GAME_OBJECT_LIST& GAME_OBJECT::ClassList(int networkClass) {
    // A map leaves its entries in place when new classes are added. The links point at the list
    // heads, so a container that moves its elements would break them.
    static std::map<int, GAME_OBJECT_LIST> lists;
    return lists[networkClass];
}

GAME_OBJECT_LIST& GAME_OBJECT::SecondList() {
    static GAME_OBJECT_LIST list;
    return list;
}

GAME_OBJECT_SERVICES* GAME_OBJECT_SERVICES::Current() {
    return Services();
}
void GAME_OBJECT_SERVICES::SetCurrent(GAME_OBJECT_SERVICES* services) {
    Services() = services;
}

int GAME_OBJECT::ReportType(int objectType) {
    switch (objectType) {
        case 1:
        case 6:
            return 2;
        case 2:
            return 9;
        case 3:
            return 7;
        case 4:
            return 6;
        case 13:
            return 4;
        case 15:
            return 14;
        case 17:
            return 15;
        default:
            return -1;
    }
}

void GAME_OBJECT_REPORT::Fill(const GAME_OBJECT& object) {
    side = object.Side();
    number = object.Number();
    client = object.Client();
    ownerNumber = object.Owner() != nullptr ? object.Owner()->number : -1;
    name = object.GetOwnerName();
    // Owner number 0 still gives a name but no rank.
    rank = ownerNumber > 0 ? object.GetOwnerField(false) : std::string();
    // A type set beforehand, or by an earlier Fill, is kept and skips the lookup; only an unset
    // one can end in the fatal error.
    if (type != -1)
        return;
    const int objectType = object.GetObjectType();
    type = GAME_OBJECT::ReportType(objectType);
    if (type == -1)
        GAME::FatalError("Type of GAME_OBJECT is %i is not processed", objectType);
}

// lastSend_ starts ten minutes back, so any send interval up to that length counts as already
// over.
GAME_OBJECT::GAME_OBJECT(OBJECT* model, const char* modelName, const char* collisionName, int flags,
                         int networkClass)
    : INTERFACE_OBJECT(model, modelName, collisionName, flags, false),
      networkClass_(networkClass),
      lastSend_(GAME::GAME_TIME::Now() - 600000) {
    netStamps_[0] = netStamps_[1] = GAME::GAME_TIME::Now() - 100;
    // The links must know their object before they are filed, since Members reads it from them.
    movingLink_.object = classLink_.object = secondLink_.object = this;
    ClassList(networkClass_).Add(classLink_);
    // Only the GAME_OBJECT part exists at this point, so virtual calls the services make on the
    // object do not reach a derived class; the same holds in the destructor.
    if (Services() != nullptr)
        Services()->NetObjectCreated(*this);
}

GAME_OBJECT::~GAME_OBJECT() {
    // The loss is announced first, while the owner and the list links are still there. Remote
    // copies, and objects whose record is still pending, announce nothing.
    if (WithSession() && !remote_ && !pendingRecord_)
        Services()->SendObjectLoss(*this, 1, 10);
    owner_.reset();
    LeaveWorld();
    // Handles outlive the object: each is set to null and unlinked, so its holder sees null
    // instead of a dangling pointer.
    while (handles_.IsLinked()) {
        auto* link = static_cast<GAME_OBJECT_HANDLE::LINK*>(handles_.next);
        link->handle->object_ = nullptr;
        link->Unlink();
    }
    if (Services() != nullptr)
        Services()->NetObjectDestroyed(*this);
}

void GAME_OBJECT::EnterWorld() {
    // The constructor has already filed the class link, so this matters after a LeaveWorld. Both
    // tests make a repeated call harmless; secondLink_ is not filed again here.
    if (!classLink_.IsLinked())
        ClassList(networkClass_).Add(classLink_);
    if (!movingLink_.IsLinked())
        MovingObjects().Add(movingLink_);
    Show();
    entered_ = true;
}

void GAME_OBJECT::LeaveWorld() {
    Hide(false);
    movingLink_.Unlink();
    secondLink_.Unlink();
    classLink_.Unlink();
    if (Services() != nullptr)
        Services()->ForgetObject(*this);
    entered_ = false;
}

// Moves the owner over and leaves the other object without one. The other must be a different
// object, or the owner would be lost in the reset.
void GAME_OBJECT::TakeOwnerFrom(GAME_OBJECT& other) {
    if (!WithSession())
        owner_.reset();
    owner_ = std::move(other.owner_);
    other.owner_.reset();
    // Both cached names were derived from the old owners and must be looked up again.
    squadronName_.reset();
    other.squadronName_.reset();
}

std::string GAME_OBJECT::GetOwnerName() const {
    return owner_ != nullptr ? owner_->name : name_;
}

std::string GAME_OBJECT::RankTitle(int rank, bool longForm) {
    if (rank < 0)
        return std::string();
    return GAME::GameText(RankTextNumber(rank, longForm));
}

std::string GAME_OBJECT::GetOwnerField(bool longForm) const {
    return owner_ != nullptr ? RankTitle(owner_->rank, longForm) : std::string();
}

const std::string& GAME_OBJECT::GetOwnerSquadronName() {
    // An empty answer is cached too, so a squadron that could not be looked up stays nameless
    // until the cache is reset, as TakeOwnerFrom does.
    if (!squadronName_) {
        const bool known = owner_ != nullptr && owner_->squadron >= 0 && Services() != nullptr;
        squadronName_ = known ? Services()->SquadronName(owner_->squadron) : std::string();
    }
    return *squadronName_;
}

// Answers true when the projectile's side is hostile to the given side, and false for friendly
// fire or without services. As a side effect, friendly damage from the player's plane is reported.
bool GAME_OBJECT::IsFriendlyFireFor(int side, PROJECTILE_VIEW& projectile, float damage) {
    GAME_OBJECT_SERVICES* services = Services();
    if (services == nullptr)
        return false;
    if (services->PlayerObject() != nullptr && projectile.FromPlayerPlane()) {
        if (services->AreSidesHostile(side, projectile.Side()))
            return true;
        if (projectile.Kind() == 5) {
            if (projectile.SelfDamage())
                return false;
        } else {
            // Kinds other than 5 count a quarter: 40 damage becomes 10, and at 50 percent 5 is
            // reported. Results below 1 are dropped.
            damage *= 0.25f;
        }
        int percent = 0;
        if (services->FriendlyFirePercent(percent))
            damage = damage * static_cast<float>(percent) / 100.0f;
        if (damage >= 1.0f)
            projectile.ReportFriendlyDamage(damage);
        return false;
    }
    return services->AreSidesHostile(side, projectile.Side());
}

// Worked out once per frame and then reused. Without a player or a model it answers 0 and leaves
// the cache alone, so 0 can also mean that the distance is unknown.
float GAME_OBJECT::GetDistanceToPlayer() {
    const std::uint32_t stamp = GAME::GAME_TIME::GetFrameTime();
    if (playerDistanceStamp_ == stamp)
        return playerDistance_;
    GAME_OBJECT* player = Services() != nullptr ? Services()->PlayerObject() : nullptr;
    if (player == nullptr || player->Model() == nullptr || Model() == nullptr)
        return 0.0f;
    VECTOR3 d;
    VectorDifference(d, ModelPosition(), player->ModelPosition());
    playerDistance_ = FastSqrt(d.VectorLengthSquared());
    playerDistanceStamp_ = stamp;
    return playerDistance_;
}

void GAME_OBJECT::CheckAreaTriggers() {
    AREA_GRID* grid = AREA_GRID::Current();
    if (grid == nullptr || Model() == nullptr)
        return;
    int x = 0, y = 0;
    grid->CellOf(ModelPosition(), x, y);
    // Looks at the object's cell and its eight neighbours. The masks wrap the indices at the
    // grid's edge: with a mask of 63, column -1 becomes 63.
    for (int dy = 1; dy >= -1; --dy) {
        for (int dx = 1; dx >= -1; --dx) {
            for (AREA_OBJECT* area : grid->Cell((x + dx) & grid->MaskX(), (y + dy) & grid->MaskY())) {
                // An area whose owner is not active is tested against local objects only.
                if (area->IsExempt(*this) || (!area->OwnerActive() && remote_))
                    continue;
                const bool hostile =
                    Services() != nullptr && Services()->AreSidesHostile(area->Side(), side_);
                // The second test is chosen only when one of the area's kinds is 1 and the object
                // is not hostile to it; without services nothing counts as hostile.
                const bool first = (area->FirstKind() != 1 && area->SecondKind() != 1) || hostile;
                if (first ? area->FirstTest(*this) : area->SecondTest(*this))
                    grid->Delete(area);
            }
        }
    }
}

// A true answer also restarts the interval, so ask only when the state will really be sent. An
// object without a number yet (below 0) is due on every call.
bool GAME_OBJECT::IsStateSendDue(std::uint32_t now) {
    if (number_ >= 0) {
        if (sendInterval_ > kMaxSendInterval)
            sendInterval_ = kMaxSendInterval;
        if (Earlier(now, lastSend_ + static_cast<std::uint32_t>(sendInterval_)))
            return false;
    }
    lastSend_ = now;
    return true;
}

void GAME_OBJECT::HitTest(const VECTOR3& point, const VECTOR3& direction, float value, float size) {
    if (remote_)
        return;
    VECTOR3 unit = direction;
    NormaliseUnlessTiny(unit);
    INTERFACE_OBJECT::HitTest(point, unit, value, size);
    if (WithSession()) {
        // Each new hit moves the sending to a second after itself, so a burst goes out together; 0
        // stands for nothing to send.
        hitMarkSendTime_ = GAME::GAME_TIME::GetFrameTime() + 1000;
        pendingHitMarks_.push_back(HIT_MARK{{point.x, point.y, point.z}, {unit.x, unit.y, unit.z}, size});
    }
}

void GAME_OBJECT::SendObjectData(std::uint32_t frameTime) {
    if (!WithSession())
        return;
    if (hitMarkSendTime_ != 0 && !Earlier(frameTime, hitMarkSendTime_)) {
        // The list is not emptied here: every message carries all marks so far, and the receiver
        // skips those it has already applied.
        Services()->SendObjectData(*this, 0, GAME::EncodeHitMarks(pendingHitMarks_));
        hitMarkSendTime_ = 0;
    }
    if (smokeSendTime_ != 0 && !Earlier(frameTime, smokeSendTime_)) {
        Services()->SendObjectData(*this, 1, GAME::EncodeSmokePoints(smoke_));
        smokeSendTime_ = 0;
    }
}

void GAME_OBJECT::OnObjectData(int kind, const std::uint8_t* data, int length, int sender) {
    // Only remote copies take data, and only from their own client; a negative sender or client
    // number skips that check.
    if (!remote_ || length < 0 || (sender >= 0 && client_ >= 0 && sender != client_))
        return;
    if (kind == 0) {
        // After 3 applied marks, a message with 5 applies numbers 3 and 4 only. An incomplete
        // record at the end is dropped by the division.
        const int count = length / GAME::HIT_MARK_RECORD_SIZE;
        for (int n = appliedHitMarks_; n < count; ++n) {
            const HIT_MARK mark = GAME::DecodeHitMark(data, n);
            INTERFACE_OBJECT::HitTest(ToVector(mark.point), ToVector(mark.direction), 5.0f, mark.size);
        }
        if (count > appliedHitMarks_)
            appliedHitMarks_ = count;
    } else if (kind == 1) {
        // The capacity handed to the decoder is this object's own number of smoke points, which
        // keeps the index into smoke_ in range.
        std::vector<PACKED_SMOKE_INFO> received(smoke_.size());
        const int count =
            GAME::DecodeSmokePoints(data, length, received.data(), static_cast<int>(received.size()));
        for (int i = 0; i < count; ++i) {
            PACKED_SMOKE_INFO& stored = smoke_[static_cast<std::size_t>(i)];
            const PACKED_SMOKE_INFO& entry = received[static_cast<std::size_t>(i)];
            // Unchanged points are skipped, so smoke that is already running is not started anew.
            if (entry == stored)
                continue;
            if (GetObjectType() == kShipType && Services() != nullptr) {
                // The old smoke at this index must go before its replacement starts. For objects
                // other than ships the entry is just stored.
                if (stored.kind != 0)
                    Services()->RemoveSmoke(*this, i);
                if (entry.kind != 0) {
                    float point[3];
                    GAME::UnpackOffsetShort(entry.offset, point);
                    Services()->StartSmoke(*this, i, entry.kind, ToVector(point));
                }
            }
            stored = entry;
        }
    }
}

void GAME_OBJECT::SetSmokePoint(int index, const VECTOR3& position, int kind, std::uint32_t frameTime) {
    if (remote_ || index < 0 || index >= static_cast<int>(smoke_.size()))
        return;
    PACKED_SMOKE_INFO& entry = smoke_[static_cast<std::size_t>(index)];
    // Stored in one byte, where 0 means no smoke, so a kind must lie in 1 to 255 to show.
    entry.kind = static_cast<std::uint8_t>(kind);
    const float point[3] = {position.x, position.y, position.z};
    GAME::PackOffsetShort(entry.offset, point);
    smokeSendTime_ = frameTime + 1000;
}

void GAME_OBJECT::ClearSmokePoint(int index, std::uint32_t frameTime) {
    if (remote_ || index < 0 || index >= static_cast<int>(smoke_.size()))
        return;
    smoke_[static_cast<std::size_t>(index)] = PACKED_SMOKE_INFO{};
    smokeSendTime_ = frameTime + 1000;
}

// A sum of 0 or more is a cached result; a negative one asks for a new count, which also drops
// records that are too old or whose attacker has no number.
int GAME_OBJECT::SumAttackerDamage(std::uint32_t now) {
    if (damageSum_ >= 0)
        return damageSum_;
    const std::uint32_t lifetime = GetObjectType() == kShipType ? kShipDamageLifetime : kDamageLifetime;
    int sum = 0;
    const DAMAGE_RECORD* best = nullptr;
    for (auto it = damage_.begin(); it != damage_.end();) {
        if (Earlier(it->time + lifetime, now) || it->attacker.number < 0) {
            it = damage_.erase(it);
            continue;
        }
        sum += it->amount;
        // With amounts of 30, 50 and 50 the sum is 130 and the first 50 gets the credit, as a tie
        // does not replace it. Without a positive record the earlier credit stays.
        if (it->amount > 0 && (best == nullptr || it->amount > best->amount))
            best = &*it;
        ++it;
    }
    if (sum != 0 && best != nullptr)
        killCredit_ = best->attacker;
    damageSum_ = sum;
    return sum;
}

void GAME_OBJECT::OnConfirmed(int number) {
    if (!numbersToReport_.empty()) {
        if (previousNumber_ >= 0 && Services() != nullptr && !Services()->SendingSuspended())
            Services()->Send(GAME::ObjectNumberReport(
                numbersToReport_, static_cast<std::uint16_t>(Services()->PlayerClient()),
                static_cast<std::uint16_t>(previousNumber_), static_cast<std::uint16_t>(number)));
        // Cleared even when nothing was sent, which is the case at the first confirmation, when
        // there is no previous number.
        numbersToReport_.clear();
    }
    previousNumber_ = number;
    // Under the new number the next list of hit marks is applied from its start again.
    appliedHitMarks_ = 0;
    confirmedFlag_ = 0;
}

void GAME_OBJECT::OnRefused(int code) {
    GAME_OBJECT_SERVICES* services = Services();
    if (services == nullptr || services->PlayerObject() != this)
        return;  // the session deletes refused objects of others
    switch (code) {
        case -1:
            services->RequestMissionExit(147, true);
            break;
        case -3:
            services->RequestMissionExit(148, false);
            break;
        case -4:
            services->RequestMissionExit(249, false);
            break;
        case -5:
            services->RequestMissionExit(1692, true);
            break;
        case -2:
            // This code tries to give the player the plane back first and ends the flight only if
            // that fails; the codes above leave the mission.
            if (!services->RestorePlayerPlane())
                services->EndFlight(16);
            break;
        default:
            break;
    }
}

void GAME_OBJECT::OnHit(int projectileKind, int hitValue, int hitKind, const VECTOR3& point) {
    const bool ship = GetObjectType() == kShipType;
    if (ship && projectileKind != 5) {
        if (hitValue == 0)
            return;
        int effect = 6;
        switch (projectileKind) {
            // For a ship the height of the hit in its own space decides: 0.8 gives effect 31, 0.2
            // gives 34.
            case 7:
                effect = point.z > 0.5f ? 31 : 34;
                break;
            case 8:
                effect = 5;
                break;
            case 10:
                effect = 32;
                break;
            default:
                break;
        }
        VECTOR3 world;
        // The 3x3 part only turns the point, so the model's position is added separately.
        TransformByMatrix3(world, point, Model()->localMatrix);
        world.VectorAdd(ModelPosition());
        OXLIN_INTERFACE::StartEffect(effect, world, 44);
        return;
    }
    if (projectileKind == 5) {
        const int kind = hitValue != 0 ? 9 : 8;
        OXLIN_INTERFACE::StartHitEffect(*this, kind, hitKind, point,
                                        ship ? hitValue : (hitValue != 0 ? 1 : 0));
        return;
    }
    if (hitValue != 0)
        OXLIN_INTERFACE::StartHitEffect(*this, 5, hitKind, point, -1);
}

int GAME_OBJECT::RankTextNumber(int rank, bool longForm) {
    const int r = std::clamp(rank, 0, 12);
    // Long and short titles alternate: rank 3 gives 776 long and 777 short, and ranks above 12 use
    // the texts of 12, 794 and 795.
    return (longForm ? 770 : 771) + 2 * r;
}

void GAME_OBJECT::SetFineBlend(float slope, float offset) {
    FineBlend() = FINE_BLEND{slope, offset};
}

void GAME_OBJECT::UpdateBlendFine(const std::uint8_t* packed, std::uint32_t age) {
    float v[3];
    GAME::UnpackPositionFine(packed, v);
    received_ = ToVector(v);
    // Follows the shared line without limits: at the default slope 2000 ms gives 1.0, and a
    // greater age goes beyond it.
    blend_ = static_cast<float>(age) * FineBlend().slope + FineBlend().offset;
}

void GAME_OBJECT::UpdateBlendCoarse(const std::uint8_t* packed, std::uint32_t age) {
    float v[3];
    GAME::UnpackPositionCoarse(packed, v);
    received_ = ToVector(v);
    // An age of 1000 ms gives 0.11, and from 9900 ms on the blend stays at 1.
    blend_ = std::clamp(static_cast<float>(age) * 0.0001f + 0.01f, 0.0001f, 1.0f);
}
