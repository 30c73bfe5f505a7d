/*
 * Ties the numbered mission conditions to the events checker, which starts, stops, polls and
 * counts them by id. A small adapter in each condition's slot passes start and test calls to the
 * conditions object, which shares the checker's named values. The manoeuvre checkers are
 * registered beside them and get the player's plane axes through a callback. The public methods
 * mostly forward to the checker.
 */
#include "mission/core/mission_condition_table.h"

#include "defs/named_values.h"
#include "world/arena/events_checker.h"

namespace {

// One numbered condition in its checker slot.
class CONDITION_SLOT : public W3::EVENT_CHECKER {
public:
    CONDITION_SLOT(MISSION_CONDITIONS& conditions, int id) : conditions_(conditions), id_(id) {}
    void Start(int argument) override { conditions_.Start(id_, argument); }
    int Test() override { return conditions_.Check(id_) ? 1 : 0; }

private:
    MISSION_CONDITIONS& conditions_;
    int id_;
};

}  // namespace

MISSION_CONDITION_TABLE::MISSION_CONDITION_TABLE(CONDITION_WORLD& world)
    : events_(std::make_unique<W3::EVENTS_CHECKER>()), conditions_(world, events_->Values()) {
    static_assert(kSlots == W3::EVENTS_CHECKER::kSlots);
    for (int id = MISSION_CONDITIONS::kFirstId; id <= MISSION_CONDITIONS::kLastId; ++id)
        events_->SetChecker(id, std::make_unique<CONDITION_SLOT>(conditions_, id));
    W3::RegisterManoeuvreCheckers(*events_);
    // The roll and turn checkers follow the player's plane.
    W3::SetPlayerPlaneAxes([&world](VECTOR3& forward, VECTOR3& up) {
        // The plane is looked up at each call, so a replaced plane is followed and a missing one
        // answers false. The world is held by reference and must outlive this callback.
        const CONDITION_PLANE* plane = world.PlayerPlane();
        if (plane == nullptr)
            return false;
        forward = {plane->forward.x, plane->forward.y, plane->forward.z};
        up = {plane->up.x, plane->up.y, plane->up.z};
        return true;
    });
}

// The conditions take their names off the table before it goes; nothing
// is stopped on the way out.
MISSION_CONDITION_TABLE::~MISSION_CONDITION_TABLE() {
    // Drops the callback that refers to the world, so no later roll or turn test can reach it.
    W3::SetPlayerPlaneAxes(nullptr);
}

W3::NAMED_VALUES& MISSION_CONDITION_TABLE::Variables() {
    return events_->Values();
}

void MISSION_CONDITION_TABLE::Start(int id, std::int32_t argument) {
    events_->Start(id, argument);
}

void MISSION_CONDITION_TABLE::Stop(int id) {
    events_->Stop(id);
}

void MISSION_CONDITION_TABLE::StopAll() {
    events_->StopAll();
}

int MISSION_CONDITION_TABLE::Count(int id) const {
    return events_->GetCount(id);
}

bool MISSION_CONDITION_TABLE::Started(int id) const {
    const W3::EVENT_CHECKER* checker = events_->Checker(id);
    return checker != nullptr && checker->running;
}

void MISSION_CONDITION_TABLE::Poll() {
    events_->Poll();
}

bool MISSION_CONDITION_TABLE::SetParameter(const char* name, std::int32_t value) {
    if (name == nullptr)
        return false;
    W3::VALUE_NAME_HASH* entry = events_->Values().Find(name);
    // An unknown name, or an entry that yields no int field, answers false and changes nothing.
    if (entry == nullptr)
        return false;
    std::int32_t* field = entry->As<int>();
    if (field == nullptr)
        return false;
    *field = value;
    return true;
}
