// The registration of the plane and group task factories.

#include "pilots/tasks/task_registry.h"

#include <cstring>
#include <memory>
#include <vector>

#include "ai/framework/unit.h"
#include "pilots/tasks/air_combat.h"
#include "pilots/tasks/auto_player.h"
#include "pilots/tasks/dive_run.h"
#include "pilots/tasks/fly_to.h"
#include "pilots/tasks/fly_to_strategy.h"
#include "pilots/tasks/ground_attack.h"
#include "pilots/tasks/ground_strike.h"
#include "pilots/tasks/level_bombing.h"
#include "pilots/tasks/patrol.h"
#include "pilots/tasks/return_to_base.h"
#include "pilots/tasks/ship_dive.h"
#include "pilots/tasks/ship_dive_strategy.h"
#include "pilots/tasks/ship_run_attack.h"
#include "pilots/tasks/sortie_tasks.h"
#include "pilots/tasks/wingman.h"

namespace PILOTS {

namespace {

using MAKER = std::unique_ptr<AI::TASKFACTORYI> (*)();

// Builds the task factories from static tables, owns them until they are stopped, and finds them
// by name or by address. StartPlaneTasks walks the tables, stores each new factory with its name,
// and then looks up the ones that tasks need directly to fill the roles. The roles are plain
// pointers into the owned set, so they are filled after registration and cleared before the
// factories go.
struct ROW {
    const char* name;
    MAKER make;
};

// Gives each factory class a plain function of the same signature, so that a table row can hold
// it. The class needs a constructor without arguments.
template <class T>
std::unique_ptr<AI::TASKFACTORYI> Make() {
    return std::make_unique<T>();
}

// Each kind list in its search order (the first row is asked first).
const ROW kGotoList[] = {
    {"PLNGROUPFLYTOFACTORY", &Make<PLNGROUPFLYTOFACTORY>},
    {"PLNFLYTOFACTORY", &Make<PLNFLYTOFACTORY>},
};
// Order decides who gets a target that several rows would accept: torpedo is tried before skip
// bombing, and PLNATTACKFACTORY comes last.
const ROW kAttackList[] = {
    {"PLN_TORP_SHIP_FACTORY", &Make<PLN_TORP_SHIP_FACTORY>},
    {"PLN_SKIPBOMB_SHIP_FACTORY", &Make<PLN_SKIPBOMB_SHIP_FACTORY>},
    {"PLNKILLGOFACTORY", &Make<PLNKILLGOFACTORY>},
    {"ATTACKPLANEBYGROUPFACTORY", &Make<ATTACKPLANEBYGROUPFACTORY>},
    {"PLN_DIVEBOMB_SHIP_FACTORY", &Make<PLN_DIVEBOMB_SHIP_FACTORY>},
    {"PLNATTACKFACTORY", &Make<PLNATTACKFACTORY>},
};
const ROW kDefenceList[] = {
    {"ESCORTFACTORY", &Make<ESCORTFACTORY>},
    {"PATROLFACTORY", &Make<PATROLFACTORY>},
};
const ROW kUzerList[] = {
    {"PLNTASKUZERFACTORY", &Make<PLNTASKUZERFACTORY>},
};
// Reached by name only.
const ROW kDirectList[] = {
    {"ATTACKPLANEBYFIGHTERTASKFACTORY", &Make<ATTACKPLANEBYFIGHTERTASKFACTORY>},
    {"PLNTASKTAKEOFFFACTORY", &Make<PLNTASKTAKEOFFFACTORY>},
    {"PLNTASKSTARTINAIRFACTORY", &Make<PLNTASKSTARTINAIRFACTORY>},
    {"PLNTASKLANDINGFACTORY", &Make<PLNTASKLANDINGFACTORY>},
    {"PT_FLY2WINGMANFACTORY", &Make<PT_FLY2WINGMANFACTORY>},
    {"PT_PAIRWINGMANFACTORY", &Make<PT_PAIRWINGMANFACTORY>},
    {"PT_PLAYERWINGMANFACTORY", &Make<PT_PLAYERWINGMANFACTORY>},
    {"PLNGROUPRET2BASEFACTORY", &Make<PLNGROUPRET2BASEFACTORY>},
    {"PLNGROUNDATTACKFACTORY", &Make<PLNGROUNDATTACKFACTORY>},
    {"PT_DIVEBOMB_SHIP_FACTORY", &Make<PT_DIVEBOMB_SHIP_FACTORY>},
    {"PT_SKIPBOMB_SHIP_FACTORY", &Make<PT_SKIPBOMB_SHIP_FACTORY>},
    {"PT_TORP_SHIP_FACTORY", &Make<PT_TORP_SHIP_FACTORY>},
    {"PLNLBOMBFACTORY", &Make<PLNLBOMBFACTORY>},
    {"PLNLEVELBOMBINGFACTORY", &Make<PLNLEVELBOMBINGFACTORY>},
    {"PLNGRDATTACKFACTORY", &Make<PLNGRDATTACKFACTORY>},
    {"PLNDIVEBOMBINGFACTORY", &Make<PLNDIVEBOMBINGFACTORY>},
    {"PLNPLAYERFACTORY", &Make<PLNPLAYERFACTORY>},
};

// The entry owns its factory, while the name only points at the table's literal.
struct REGISTERED {
    const char* name;
    std::unique_ptr<AI::TASKFACTORYI> factory;
};

std::vector<REGISTERED>& Registered() {
    // Made on first call. Growth may move the entries but not the factories they point to, so the
    // role pointers stay good while rows are added.
    static std::vector<REGISTERED> registered;
    return registered;
}

// For kGotoList, i runs 1, 0: PLNFLYTOFACTORY is made first and PLNGROUPFLYTOFACTORY last, which
// makes the latter the newest and so the first asked. The test decrements after comparing, so the
// unsigned index stops cleanly at 0.
template <std::size_t N>
void RegisterList(const ROW (&rows)[N]) {
    // Each list is newest first: its last row goes in first.
    for (std::size_t i = N; i-- > 0;) Registered().push_back({rows[i].name, rows[i].make()});
}

}  // namespace

TASK_FACTORY_ROLES& TaskFactoryRoles() {
    static TASK_FACTORY_ROLES roles;
    return roles;
}

void StartPlaneTasks() {
    // A second start without a stop between does nothing, which prevents duplicate factories and
    // keeps roles set since the first start.
    if (PlaneTasksStarted())
        return;
    RegisterList(kGotoList);
    RegisterList(kAttackList);
    RegisterList(kDefenceList);
    RegisterList(kDirectList);
    RegisterList(kUzerList);
    TASK_FACTORY_ROLES& roles = TaskFactoryRoles();
    // Needs the lists above to be registered already. A name that matches no row leaves its role
    // null, so these strings must follow the tables.
    roles.fighterAttack = FindPlaneTaskFactory("ATTACKPLANEBYFIGHTERTASKFACTORY");
    roles.takeOff = FindPlaneTaskFactory("PLNTASKTAKEOFFFACTORY");
    roles.fly2Wingman = FindPlaneTaskFactory("PT_FLY2WINGMANFACTORY");
    roles.pairWingman = FindPlaneTaskFactory("PT_PAIRWINGMANFACTORY");
    roles.ret2Base = FindPlaneTaskFactory("PLNGROUPRET2BASEFACTORY");
    roles.flyTo = FindPlaneTaskFactory("PLNFLYTOFACTORY");
    roles.playerWingman = FindPlaneTaskFactory("PT_PLAYERWINGMANFACTORY");
    roles.startInAir = FindPlaneTaskFactory("PLNTASKSTARTINAIRFACTORY");
    roles.landing = FindPlaneTaskFactory("PLNTASKLANDINGFACTORY");
}

void StopPlaneTasks() {
    // Cleared first, so that no role is left pointing at a destroyed factory.
    TaskFactoryRoles() = TASK_FACTORY_ROLES{};
    // Taken from the back, the factories go in the reverse of the order they were made. The empty
    // list also lets StartPlaneTasks run again.
    auto& registered = Registered();
    while (!registered.empty()) registered.pop_back();
}

bool PlaneTasksStarted() {
    return !Registered().empty();
}

const char* PlaneTaskFactoryName(const AI::TASKFACTORYI* factory) {
    // Compares addresses, so a second factory of the same class made elsewhere is not found. The
    // returned literal outlives the factory.
    for (const REGISTERED& r : Registered())
        if (r.factory.get() == factory)
            return r.name;
    return nullptr;
}

AI::TASKFACTORYI* FindPlaneTaskFactory(const char* name) {
    // Case matters, and name must not be null. Before the start and after a stop the list is empty
    // and the answer is null.
    for (const REGISTERED& r : Registered())
        if (std::strcmp(r.name, name) == 0)
            return r.factory.get();
    return nullptr;
}

}  // namespace PILOTS
