#pragma once

// Test support: kept models made in code, each a node whose id tells what it
// is: fire of size s carries kFireId + s, a store kStoreId + 100 x kind +
// 16 x row + column. Rows above `rows` have no model.

#include <map>
#include <tuple>

#include "planes/drawing/plane_kept_models.h"
#include "scene/objects/scene_object.h"

namespace GAME_TESTING {

struct FAKE_PLANE_KEPT_MODELS : PLANES::PLANE_KEPT_MODELS {
    static constexpr int kFireId = 1000;
    static constexpr int kStoreId = 2000;
    static int StoreId(PLANES::PLOAD::KIND kind, int row, int column) {
        return kStoreId + 100 * kind + 16 * row + column;
    }

    int rows = 6;
    bool fire = true;

    const OBJECT* FireModel(int size) override { return fire ? &Model(kFireId + size) : nullptr; }
    const OBJECT* StoreModel(PLANES::PLOAD::KIND kind, int row, int column) override {
        return row <= rows ? &Model(StoreId(kind, row, column)) : nullptr;
    }

private:
    OBJECT& Model(int id) {
        OBJECT_HOLDER& held = models_[id];
        if (held == nullptr) {
            held.reset(NewSceneObject(OBJECT()));
            held->id = id;
        }
        return *held;
    }
    std::map<int, OBJECT_HOLDER> models_;
};

}  // namespace GAME_TESTING
