#include "units/unit_life.h"

#include <algorithm>
#include <vector>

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
    inGame_ = true;
    EnterWorld();
    for (UNIT_LIFE_WATCHER* watcher : WatchersNow()) watcher->UnitEntered(*this);
}

void GAME_UNIT::LeaveGame(int reason) {
    if (!inGame_)
        return;
    inGame_ = false;
    for (UNIT_LIFE_WATCHER* watcher : WatchersNow()) watcher->UnitLeft(*this, reason);
    GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
    if (services != nullptr && services->SessionExists() && !IsRemote())
        services->SendObjectLoss(*this, kLossKind, reason);
    LeaveWorld();
}

bool GAME_UNIT::RegisterNetwork(int kind, const std::uint8_t* record) {
    NET::VNET* client = NET::VNET::Instance();
    if (net_ != nullptr || owner_ != nullptr || IsRemote() || record == nullptr || client == nullptr ||
        client->StopSending())
        return false;
    net_ = std::make_unique<UNIT_NET_OBJECT>(kind, *this);
    client->RegisterObject(net_.get(), record);
    return true;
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

}  // namespace AI
