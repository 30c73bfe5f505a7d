/*
 * Carries a unit through its time in the game and on the network. EnterGame and LeaveGame bracket
 * that time and tell the watchers; RegisterNetwork gives a local unit the network part its states
 * go out by, and LeaveGame drops it again. For a copy, StartNetBlend records how far a new state
 * moved it, and NetBlendShift then takes that offset back bit by bit.
 */
#include "units/unit_life.h"

#include <algorithm>
#include <vector>

#include "base/events/game_clock.h"
#include "base/packed_positions.h"
#include "net/client/game_client.h"
#include "units/net/unit_net_object.h"

namespace AI {

namespace {

std::vector<UNIT_LIFE_WATCHER*>& Watchers() {
    static std::vector<UNIT_LIFE_WATCHER*> watchers;
    return watchers;
}

// The watchers as they stand, newest first (a watcher may leave while told).
std::vector<UNIT_LIFE_WATCHER*> WatchersNow() {
    std::vector<UNIT_LIFE_WATCHER*> now(Watchers().rbegin(), Watchers().rend());
    return now;
}

}  // namespace

void AddUnitLifeWatcher(UNIT_LIFE_WATCHER& watcher) {
    // Keeps each watcher in the list once; one added again becomes the newest and is told first.
    RemoveUnitLifeWatcher(watcher);
    Watchers().push_back(&watcher);
}

void RemoveUnitLifeWatcher(UNIT_LIFE_WATCHER& watcher) {
    auto& all = Watchers();
    all.erase(std::remove(all.begin(), all.end(), &watcher), all.end());
}

GAME_UNIT::GAME_UNIT(const char* modelName, int flags, int networkClass)
    : GAME_OBJECT(nullptr, modelName, nullptr, flags, networkClass) {}

GAME_UNIT::~GAME_UNIT() {
    if (net_ != nullptr)
        net_->Forget();
    net_.reset();
}

void GAME_UNIT::EnterGame() {
    if (inGame_)
        return;
    // Set before the watchers are told, so an EnterGame called from one of them returns at once.
    inGame_ = true;
    EnterWorld();
    for (UNIT_LIFE_WATCHER* watcher : WatchersNow()) watcher->UnitEntered(*this);
}

void GAME_UNIT::LeaveGame(int reason) {
    if (!inGame_)
        return;
    inGame_ = false;
    // The watchers still find the unit in the world's lists and with its network part. The loss
    // report below also has to precede ReleaseNetObject, since LossNumber gives -1 once net_ is
    // gone.
    for (UNIT_LIFE_WATCHER* watcher : WatchersNow()) watcher->UnitLeft(*this, reason);
    GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
    if (services != nullptr && services->SessionExists() && !IsRemote())
        services->SendObjectLoss(*this, kLossKind, reason);
    LeaveWorld();
    // The server learns of the loss from the deletion of the unit's record
    // now rather than when the unit is freed (a copy's part owns the copy).
    if (owner_ == nullptr && !IsRemote())
        ReleaseNetObject();
}

void GAME_UNIT::ReportPartLoss(int place, int reason) {
    GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
    // Place 0 is the unit itself, whose loss LeaveGame reports.
    if (place > 0 && services != nullptr && services->SessionExists() && !IsRemote())
        services->SendPartLoss(*this, place, kLossKind, reason);
}

void GAME_UNIT::SendLossNow(int reason) {
    GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
    // Goes out with kind 0 rather than kLossKind and leaves inGame_ alone, so the later LeaveGame
    // still sends its own report.
    if (services != nullptr && services->SessionExists() && !IsRemote())
        services->SendObjectLoss(*this, 0, reason);
}

bool GAME_UNIT::RegisterNetwork(int kind, const std::uint8_t* record) {
    NET::VNET* client = NET::VNET::Instance();
    if (net_ != nullptr || owner_ != nullptr || IsRemote() || record == nullptr || client == nullptr ||
        client->StopSending())
        return false;
    // The unit owns the part and the client gets a bare pointer to it. A unit that already has a
    // part is turned away above, so a registered one is never replaced here.
    net_ = std::make_unique<UNIT_NET_OBJECT>(kind, *this);
    client->RegisterObject(net_.get(), record);
    return true;
}

int GAME_UNIT::LossNumber() const {
    return net_ != nullptr && Number() >= 0 ? Number() : -1;
}

void GAME_UNIT::ReleaseNetObject() {
    if (net_ != nullptr)
        net_->Forget();
    net_.reset();
}

void GAME_UNIT::SendNetState(int kind, const std::uint8_t* state) {
    UNIT_NET_OBJECT* object = net_ != nullptr ? net_.get() : nullptr;
    if (object == nullptr || object->Session() == nullptr)
        return;
    if (kind < 0)
        object->SendState(state);
    else
        object->SendStateKind(kind, state);
}

// Shown at x = 10 and placed at 4, the copy gets a shift of 6 and stays at 10 for now. The caller
// has to add the returned shift, because blendApplied_ counts it as already in the copy's
// position.
VECTOR3 GAME_UNIT::StartNetBlend(const VECTOR3& shown, const VECTOR3& placed, const std::uint8_t* packed,
                                 PACKING packing, bool first) {
    const int size = packing == PACKING::kFine ? GAME::POSITION_FINE_SIZE : GAME::POSITION_COARSE_SIZE;
    blendPacked_.fill(0);
    // The packed bytes must cover the size of the given packing; they are kept because the blend
    // factor is worked out from them again at each age.
    std::copy(packed, packed + size, blendPacked_.begin());
    blendPacking_ = packing;
    blendTime_ = GAME::GAME_TIME::GetFrameTime();
    UpdateBlend(0);
    VECTOR3 offset{shown.x - placed.x, shown.y - placed.y, shown.z - placed.z};
    const float d2 = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
    // NaN fails the test too and snaps.
    if (first || !(d2 <= kBlendSnapDistance * kBlendSnapDistance))
        offset = VECTOR3{0.0f, 0.0f, 0.0f};
    blendStart_ = offset;
    blendApplied_ = offset;
    return offset;
}

void GAME_UNIT::UpdateBlend(std::uint32_t age) {
    if (blendPacking_ == PACKING::kFine)
        UpdateBlendFine(blendPacked_.data(), age);
    else
        UpdateBlendCoarse(blendPacked_.data(), age);
}

VECTOR3 GAME_UNIT::NetBlendShift() {
    // The subtraction is unsigned: a stamp of 100 at frame time 90 gives a huge number that reads
    // as -10 when signed, and so becomes age 0.
    const std::uint32_t age = GAME::GAME_TIME::GetFrameTime() - blendTime_;
    // A state stamped after the frame (the clock re-based) counts as new.
    UpdateBlend(static_cast<std::int32_t>(age) < 0 ? 0u : age);
    const float keep = 1.0f - std::clamp(BlendFactor(), 0.0f, 1.0f);
    const VECTOR3 target{blendStart_.x * keep, blendStart_.y * keep, blendStart_.z * keep};
    // Returns the change since the last call, not the whole offset. With a start of 6, a factor of
    // 0.25 leaves 4.5 and returns -1.5; a factor of 1 then returns -4.5, and the copy stands on
    // its state.
    const VECTOR3 shift{target.x - blendApplied_.x, target.y - blendApplied_.y, target.z - blendApplied_.z};
    blendApplied_ = target;
    return shift;
}

bool GAME_UNIT::NetIsNear(float nearDistance) const {
    GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
    GAME_OBJECT* player = services != nullptr ? services->PlayerObject() : nullptr;
    // A unit driven by the player stands where its unit says; other objects by their model.
    const auto* unit = dynamic_cast<const UNITI*>(player);
    if (player == nullptr || (unit == nullptr && player->Model() == nullptr))
        return true;
    const VECTOR3 p = GetPosition();
    const VECTOR3 q = unit != nullptr ? unit->GetPosition() : player->ModelPosition();
    const float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
    // Both sides are compared squared, which saves the root: a near distance of 1000 and a reach
    // of 200 test against 1200 squared.
    const float reach = nearDistance + NearReach();
    return dx * dx + dy * dy + dz * dz <= reach * reach;
}

}  // namespace AI
