#pragma once

// The trains a mission's console orders make: "<van type> <x> <y> [count]
// [goto [<x> <y>]]" makes a train of count cars of the type at the railway
// point nearest (x, y), of the side the name's country ending gives (else
// its locomotive's). "goto" alone runs it from station to station, "goto x
// y" to the railway point nearest there. Each tick every train's task acts
// and the train steps; trains that removed themselves go. At the mission's
// end each train's line and its cars' lines go to the debug log. The newest
// train's first car is the one "damage" acts on. While it has trains the
// kind installs the program's world of the trains (their sounds and effects).
// From its first tick to the mission's end its van types are unit types of
// the registry, whose trains (a march's, say) it adopts as its own. Its
// locomotive types write their rows of the server's object and cost tables
// (the types read then when none are yet).

#include <memory>
#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "units/mission/mission_units.h"
#include "units/trains/van_types.h"
#include "units/trains/van_unit_factory.h"
#include "units/trains/world_train_world.h"
#include "world/world_queries.h"

namespace AI {

class TRAIN_KIND final : public MISSION_UNIT_KIND,
                         public GAME::RECEIVER<SERVER_OBJ_TABLE_CREATE>,
                         public GAME::RECEIVER<SERVER_COST_TABLE_CREATE> {
public:
    // The types trains are made of; none given: the archives' at the first order.
    explicit TRAIN_KIND(VAN_TYPES* types = nullptr) : types_(types) {}

    bool Take(const MISSION_UNIT_ORDER& order) override;
    void StepTick() override;
    void EndMission() override;
    void ActiveUnits(UNIT_CLASS unitClass, std::vector<UNIT_VIEW>& out) override;
    void Receive(SERVER_OBJ_TABLE_CREATE& event) override { Types().WriteServerObjects(*event.writer); }
    void Receive(SERVER_COST_TABLE_CREATE& event) override { Types().WriteServerCosts(*event.writer); }

    const std::vector<std::unique_ptr<TRAIN>>& Trains() const { return trains_; }
    // "Train: <first car> side <s> at (x, y, z) mode <m> speed <v> cars <n>
    // cargo (a:b:c) capacity (a:b:c)".
    static std::string Line(const TRAIN& train);
    // "Rail car: <type> place <i> at (x, y, z) hit points <n> cargo <c>".
    static std::string CarLine(const RAILCAR& car);

private:
    VAN_TYPES& Types();
    void RegisterTypes();
    TRAIN* Adopt(std::unique_ptr<TRAIN> train);

    VAN_TYPES* types_;
    VAN_TYPES ownTypes_;
    WORLD_TRAIN_WORLD world_;
    std::vector<std::unique_ptr<TRAIN>> trains_;
    std::vector<std::unique_ptr<VAN_UNIT_FACTORY>> factories_;
    bool registered_ = false;
};

}  // namespace AI
