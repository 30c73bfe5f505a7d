#pragma once

// Test support: scenes of the world with production. Each scene has two
// full storages of resource columns 1 and 2 (3000 each) at its centre and,
// when it makes units, a unit producer of one unit column holding some
// units, whose extras are those storages. The scenes go into the world's
// table and the production is loaded; both are emptied when it goes.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "world/arena/production.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace WORLD_TESTING {

class SUPPLY_SCENES {
public:
    struct SCENE {
        float x = 0, y = 0, radius = 300;
        int camp = 0;
        int units = -1;  // the producer's units, -1 without a producer
    };

    SUPPLY_SCENES(int unitColumn, const std::vector<SCENE>& scenes) {
        PRODUCTION::PRODUCTION_TABLES tables;
        tables.storages = {{1, 3000, true}, {2, 3000, true}};
        tables.units = {{unitColumn, 0, 20, 0, 1000, 0b110, true}};
        PRODUCTION::PRODUCTION_WORLD& production = PRODUCTION::Production();
        production.Load(PRODUCTION::SETTINGS{}, std::move(tables), 0);
        records_.resize(scenes.size());
        types_.resize(scenes.size());
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const SCENE& s = scenes[i];
            const int owner = 10 * static_cast<int>(i);
            production.AddMember(owner + 1, 0, s.x, s.y, s.camp);
            production.AddMember(owner + 2, 1, s.x, s.y, s.camp);
            producers_.push_back(s.units >= 0 ? production.AddMember(owner + 3, 2000, s.x, s.y, s.camp)
                                              : nullptr);
            if (producers_.back() != nullptr)
                producers_.back()->amount = s.units;
        }
        production.Link();
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const SCENE& s = scenes[i];
            records_[i].centre = VECTOR3{s.x, s.y, 0};
            types_[i].radius = s.radius;
            auto scene =
                std::make_unique<TERRAIN_WORLD::TRN_SCENE>(static_cast<int>(i), records_[i], &types_[i]);
            scene->camp = s.camp;
            production.AddScene(static_cast<int>(i), s.x, s.y, s.camp, s.radius, s.radius);
            TERRAIN_WORLD::WorldTables().scenes.push_back(std::move(scene));
        }
    }
    ~SUPPLY_SCENES() {
        TERRAIN_WORLD::WorldTables().scenes.clear();
        PRODUCTION::Production().Unload();
    }
    SUPPLY_SCENES(const SUPPLY_SCENES&) = delete;
    SUPPLY_SCENES& operator=(const SUPPLY_SCENES&) = delete;

    // The units scene i's producer holds (-1 without one).
    int Units(int i) const {
        const PRODUCTION::MEMBER* producer = producers_[static_cast<std::size_t>(i)];
        return producer != nullptr ? producer->amount : -1;
    }
    // Scene i's balance of a resource column (negative: wanted).
    std::int32_t Balance(int i, int column) const {
        PRODUCTION::AMOUNTS balance{}, none{};
        PRODUCTION::Production().SceneOf(i)->GetResourceBalance(balance, none, 0);
        return balance[static_cast<std::size_t>(column)];
    }

private:
    std::vector<TERRAIN_WORLD::SCENE_INSTANCE> records_;
    std::vector<TERRAIN_WORLD::SCENE_TYPE> types_;
    std::vector<PRODUCTION::MEMBER*> producers_;
};

}  // namespace WORLD_TESTING
