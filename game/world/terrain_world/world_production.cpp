/*
 * Turns the records of a loaded terrain into the production world and takes it down again.
 * MakeWorldProduction runs in a fixed order: settings and tables are loaded first, then members
 * are made, then the scenes that take those members, and last come Link and the camp status. A
 * vector parallel to the object records carries the members from one pass to the next. The result
 * lives in the object PRODUCTION::Production() hands out, which the other two functions unload and
 * sum up.
 */
#include "world/terrain_world/world_production.h"

#include <cstdio>

#include "world/arena/production.h"
#include "world/terrain_world/airfield_world.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_rules.h"
#include "world/terrain_world/world_tables.h"

namespace TERRAIN_WORLD {

namespace {

// The extension brings its own dot. The joined string is a temporary that lives until the whole
// expression ends, so its c_str() stays valid during the call.
std::vector<std::uint8_t> ReadTable(int terrain, const char* extension) {
    return ReadWorldFile(TerrainFilePath(terrain, (std::string("Table") + extension).c_str()));
}

// Null for a type outside the table, a type with a negative value, or a scene that is neither -1
// nor an index into t.scenes. With 3 scenes, -1 and 0 to 2 pass while -2 and 3 fail.
const TRN_OBJECT_TYPE* UsableType(const WORLD_TABLES& t, const TRN_OBJECT_RECORD& record) {
    if (record.type < 0 || static_cast<std::size_t>(record.type) >= t.objectTypes.size())
        return nullptr;
    const TRN_OBJECT_TYPE& type = t.objectTypes[static_cast<std::size_t>(record.type)];
    const bool sceneValid =
        record.scene == -1 || (record.scene >= 0 && static_cast<std::size_t>(record.scene) < t.scenes.size());
    return type.value >= 0 && sceneValid ? &type : nullptr;
}

}  // namespace

void MakeWorldProduction(WORLD_TABLES& t, unsigned now) {
    const WORLD_RULES& rules = WorldRules();
    PRODUCTION::SETTINGS settings;
    for (int camp = 0; camp < PRODUCTION::kCamps; ++camp)
        settings.friendMasks[camp] = rules.production.friendMasks[camp];
    settings.friendlyResources = rules.production.friendlyResources;
    settings.kinds = 3;
    settings.initialStorage = rules.production.initialStorage;
    PRODUCTION::PRODUCTION_TABLES tables;
    const std::vector<std::uint8_t> storages = ReadTable(t.terrain, ".prs");
    const std::vector<std::uint8_t> producers = ReadTable(t.terrain, ".prp");
    const std::vector<std::uint8_t> units = ReadTable(t.terrain, ".pup");
    tables.storages = PRODUCTION::ReadStorageKinds(storages.data(), storages.size());
    tables.producers = PRODUCTION::ReadProducerKinds(producers.data(), producers.size());
    tables.units = PRODUCTION::ReadUnitKinds(units.data(), units.size());
    PRODUCTION::PRODUCTION_WORLD& production = PRODUCTION::Production();
    production.Load(settings, std::move(tables), now);

    // One slot for each object record, left null where the record gets no member, so the same
    // index names the object in both vectors.
    std::vector<PRODUCTION::MEMBER*> members(t.objectRecords.size(), nullptr);
    for (std::size_t i = 0; i < t.objectRecords.size(); ++i) {
        const TRN_OBJECT_RECORD& record = t.objectRecords[i];
        const TRN_OBJECT_TYPE* type = UsableType(t, record);
        if (type == nullptr || type->production < 0)
            continue;
        // Indexing needs no upper check here, as UsableType has already refused scenes past the
        // end. Objects outside a scene get camp -1.
        const int camp = record.scene >= 0 ? t.scenes[static_cast<std::size_t>(record.scene)]->camp : -1;
        members[i] = production.AddMember(static_cast<int>(i), type->production, record.position.x,
                                          record.position.y, camp);
    }
    // The supply radius is whole units.
    const float supplyRadius = static_cast<float>(static_cast<int>(rules.production.supplyRadius));
    for (const std::unique_ptr<TRN_SCENE>& scene : t.scenes) {
        // The type's radius needs both the rule and a known type; otherwise the scene record's own
        // radius counts.
        const float unitRadius = rules.production.useSceneUnitProducers && scene->type != nullptr
                                     ? scene->type->radius
                                     : scene->record->producerRadius;
        PRODUCTION::PRODUCTION_SCENE* part =
            production.AddScene(scene->index, scene->record->centre.x, scene->record->centre.y, scene->camp,
                                supplyRadius, unitRadius);
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i] != nullptr && t.objectRecords[i].scene == scene->index)
                part->AddMember(*members[i]);
    }
    production.Link();
    StartCampStatus(now);
}

// Camp status was started last, so it stops first; the production itself goes last.
void FreeWorldProduction() {
    StopCampStatus();
    AIRFIELD_SERVICES::AirfieldHost().Reset();
    PRODUCTION::Production().Unload();
}

std::string ProductionTotalsText() {
    const PRODUCTION::PRODUCTION_WORLD& production = PRODUCTION::Production();
    if (!production.Loaded())
        return std::string();
    std::string text = "Production:";
    for (int camp = 0; camp < PRODUCTION::kCamps; ++camp) {
        int resources[3] = {}, units = 0, unitProducers = 0;
        for (int column = 0; column < 3; ++column) {
            resources[column] = production.ResourceTotal(camp, column);
            units += production.UnitTotal(camp, column);
        }
        for (const PRODUCTION::MEMBER* member : production.Members(PRODUCTION::MEMBER::UNIT_PRODUCER))
            if (member->camp == camp)
                ++unitProducers;
        // Camps with nothing to show are left out, so a loaded world may give just "Production:".
        if (resources[0] == 0 && resources[1] == 0 && resources[2] == 0 && units == 0 && unitProducers == 0)
            continue;
        // Six 32-bit numbers of up to 11 characters and 39 fixed ones make 105, so the line fits.
        char line[128];
        std::snprintf(line, sizeof(line), " camp %i storage %i/%i/%i units %i of %i producers;", camp,
                      resources[0], resources[1], resources[2], units, unitProducers);
        text += line;
    }
    return text;
}

}  // namespace TERRAIN_WORLD
