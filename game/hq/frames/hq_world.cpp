/*
 * Answers the headquarters' questions from live program data through PROGRAM_HQ_WORLD, unless
 * SetHqWorld has put another object in its place. The plane types are cached against the table
 * they came from, while airfields and player counts are read anew at each call. HqWorld picks the
 * object at each call, so a change takes effect at the next one.
 */
#include "hq/frames/hq_world.h"

#include "net/client/game_client.h"
#include "planes/core/plane_type_list.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_tables.h"

namespace UI {
namespace {

class PROGRAM_HQ_WORLD : public HQ_WORLD {
public:
    const std::vector<HQ_PLANE_TYPE>& PlaneTypes() override {
        PLANES::PLANE_TYPE_TABLE* table = PLANES::PLANE_TYPE_TABLE::Current();
        const int count = table != nullptr ? table->PlaneTypeCount() : 0;
        // The cache holds while both the table's address and its length match; without a table the
        // count is 0 and the list is empty.
        if (table == table_ && count == static_cast<int>(types_.size()))
            return types_;
        table_ = table;
        types_.clear();
        for (int i = 0; i < count; ++i) {
            const PLANES::PLN_INFO* info = table->ByIndex(i);
            // Stopping here, not skipping, keeps type equal to the position in the list.
            if (info == nullptr)
                break;
            HQ_PLANE_TYPE type;
            type.type = i;
            type.typeId = info->record.typeId;
            type.name = info->record.displayName != nullptr ? info->record.displayName : "";
            type.flags = info->record.flags;
            type.carrierReal = PLANES::TypeCarrierByte(info->bytes, true);
            type.carrierEasy = PLANES::TypeCarrierByte(info->bytes, false);
            type.serviceDate = PLANES::TypeServiceDate(info->bytes);
            types_.push_back(std::move(type));
        }
        return types_;
    }
    std::vector<HQ_AIRFIELD> Airfields() override {
        std::vector<HQ_AIRFIELD> airfields;
        for (const auto& airfield : TERRAIN_WORLD::Airfields())
            airfields.push_back({airfield->id, airfield->camp, airfield->initialCamp, airfield->kind,
                                 airfield->state, airfield->spotCount});
        return airfields;
    }
    int SceneFirstAirfield(int scene) override {
        const auto& scenes = TERRAIN_WORLD::WorldTables().scenes;
        for (const auto& candidate : scenes)
            if (candidate->index == scene) {
                const TERRAIN_WORLD::STATIC_AF* airfield = candidate->GetAirfield(0);
                return airfield != nullptr ? airfield->id : -1;
            }
        return -1;
    }
    int CampPlayerCount(int camp) override {
        NET::VNET* client = NET::VNET::Instance();
        if (client == nullptr)
            return 1;
        // Starts at 1 for the player, who is not looked up among the remote ones: two remote
        // players in the camp give 3.
        int count = 1;
        client->Arena().players.ForEach([&](const NET::REMOTE_PLAYER& player) {
            if (player.camp == camp)
                ++count;
        });
        return count;
    }

private:
    const PLANES::PLANE_TYPE_TABLE* table_ = nullptr;
    std::vector<HQ_PLANE_TYPE> types_;
};

HQ_WORLD*& Current() {
    static HQ_WORLD* current = nullptr;
    return current;
}

}  // namespace

HQ_WORLD& HqWorld() {
    static PROGRAM_HQ_WORLD program;
    return Current() != nullptr ? *Current() : program;
}

// Only the pointer is stored, so the object must live until another is set.
HQ_WORLD* SetHqWorld(HQ_WORLD* world) {
    HQ_WORLD* previous = Current();
    Current() = world;
    return previous;
}

}  // namespace UI
