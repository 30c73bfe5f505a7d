/*
 * Loads the weapon models of a mission ahead of their use and hands them out by index.
 * LoadPreloadedModels fills the fire, cartridge and store sets, then loads and at once deletes the
 * parachute models and, on request, the plane models. Each entry holds a model pointer and an
 * owned flag, because columns of a store row may share one model; only owning entries are counted
 * and freed. The getters clamp their indices and answer the kept model itself, which stays valid
 * until FreePreloadedModels.
 */
#include "mission/weapons/preloaded_models.h"

#include <strings.h>
#include <algorithm>

#include "base/events/loading_progress.h"
#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "flight/stores/store_tables.h"
#include "render/device/geometry_backlog.h"
#include "render/device/render_interface.h"
#include "render/frontend/render_frontend.h"
#include "scene/objects/scene_object.h"
#include "scene/view/light.h"
#include "world/effect_makers.h"
#include "world/objects/object_models.h"
#include "world/world_queries.h"

namespace {

// These are only warmed up: each is loaded and deleted again, and no getter hands them out.
const char* const kParachuteModels[] = {"PLANES\\PARA\\PARATROOPERLod0.O6",
                                        "PLANES\\PARA\\PARATROOPERShadow.O6",
                                        "PLANES\\PARA\\PARACARGOLod0.O6"};

// The light each muzzle-fire model carries: size and kind.
struct FIRE_LIGHT {
    float size;
    int kind;
};
// Indexed like the fire models, so index 0, the file FIRE1, carries size 0.8 and kind 0.
constexpr FIRE_LIGHT kFireLights[PRELOADED_MODELS::kFireModels] = {
    {0.8f, 0}, {1.0f, 1}, {1.25f, 2}, {2.0f, 3}};
constexpr float kFireLightLift = 0.1f;
constexpr float kFireLightDistance = 100.0f;
constexpr float kFireLightBrightness = 50.0f;
// The loading bar's steps: each weapon model or row, each plane type.
constexpr int kWeaponProgress = 1;
// Raised once for each plane model warmed up, so these steps occur only when the plane warm-up is
// asked for.
constexpr int kPlaneTypeProgress = 3;

int Clamp(int value, int low, int high) {
    return std::clamp(value, low, high);
}

// Rows count from 1 and columns from 0, and both are clamped: row 0 reads the first row, a row
// past the end the last one, and column -1 reads column 0. Null comes back only for an empty set
// or an entry without a model.
OBJECT* At(const PRELOADED_MODELS::ROWS& rows, int row, int column, int columns) {
    if (rows.empty())
        return nullptr;
    const int r = Clamp(row, 1, static_cast<int>(rows.size())) - 1;
    const auto& entries = rows[static_cast<std::size_t>(r)];
    const int c = Clamp(column, 0, columns - 1);
    return static_cast<std::size_t>(c) < entries.size() ? entries[static_cast<std::size_t>(c)].model
                                                        : nullptr;
}

// The index counts from 0 and is clamped: with four entries, -1 reads the first and 9 the last.
OBJECT* At(const std::vector<PRELOAD_PTR>& set, int index) {
    if (set.empty())
        return nullptr;
    return set[static_cast<std::size_t>(Clamp(index, 0, static_cast<int>(set.size()) - 1))].model;
}

// Entries that borrow a model from another column are skipped, since deleting them too would
// delete the same object twice.
void Free(std::vector<PRELOAD_PTR>& set) {
    for (PRELOAD_PTR& entry : set)
        if (entry.owned)
            DeleteSceneObject(entry.model);
    set.clear();
}

// Passes the name on only when the record found is the one for this very column. A missing record
// or one with another key gives null, which LoadRows takes as a column that shares column 0's
// model.
template <class RECORD>
const char* ExactName(const RECORD* record, int column, const char* name) {
    return record != nullptr && record->Key() == column ? name : nullptr;
}

// Counts owning entries only, so a model shared by several columns counts once and a failed load
// not at all.
int Count(const std::vector<PRELOAD_PTR>& set) {
    return static_cast<int>(
        std::count_if(set.begin(), set.end(), [](const PRELOAD_PTR& e) { return e.owned; }));
}

int Count(const PRELOADED_MODELS::ROWS& rows) {
    int n = 0;
    for (const auto& row : rows) n += Count(row);
    return n;
}

}  // namespace

// Never answers null: without a lamp from the effect makers it builds an object around a render
// light. Both ways the light sits 0.1 above its parent's origin, and the caller takes the object
// over.
OBJECT* CreateLightObject(float size, int kind) {
    // The effects' lamp: seen within 100, merged with close lamps of its
    // size class.
    if (EFFECT_MAKERS* makers = CurrentEffectMakers())
        if (OBJECT* lamp = makers->MakeLamp(size, kind, kFireLightDistance, kFireLightBrightness)) {
            MATRIX4 local = MATRIX4::Identity;
            local.m[3][1] = kFireLightLift;
            lamp->SetLocalMatrix(local);
            return lamp;
        }
    // Without the effects: a point light that fades with distance, reaching
    // as far as its size says (its cone angles stay the point light's
    // defaults).
    RENDER::LIGHT_DESC desc;
    desc.type = 0;
    desc.attenuation = 1;
    desc.lightClass = "VERTEX";
    desc.color = VECTOR3{kFireLightBrightness, kFireLightBrightness, kFireLightBrightness};
    desc.size = size;
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    // Without a renderer the light is null, but the object is still made, so the caller can attach
    // it without a check.
    GCPTR<RENDER::LIGHT> light = renderer != nullptr ? renderer->CreateLight(desc) : nullptr;
    auto* object = new OBJECT();
    object->SetRenderObject(new RLIGHT("FireLight", light.Get()));
    MATRIX4 local = MATRIX4::Identity;
    local.m[3][1] = kFireLightLift;
    object->SetLocalMatrix(local);
    return object;
}

// File numbers start at 1, so index 0 names FIRE1.O6.
std::string PreloadedFireModelName(int index) {
    return "PLANES\\WPN\\FIRE\\FIRE" + std::to_string(index + 1) + ".O6";
}

std::string PreloadedCartridgeModelName(int index) {
    return "PLANES/WPN/CART/g" + std::to_string(index + 1) + ".O6";
}

PRELOADED_MODELS::PRELOADED_MODELS(LOADER loader) : loader_(std::move(loader)) {}

PRELOADED_MODELS::~PRELOADED_MODELS() {
    FreePreloadedModels();
}

PRELOADED_MODELS& PRELOADED_MODELS::Program() {
    // Never destroyed: shut-down frees the models while the scene's object
    // pool still stands, and nothing may delete them after it.
    static PRELOADED_MODELS* const models = new PRELOADED_MODELS();
    return *models;
}

// A missing or unreadable model is no fatal error: a CORE::Exception or a null answer is counted,
// logged and returned as null, and loading goes on. A loader given to the constructor takes the
// place of the object models.
OBJECT* PRELOADED_MODELS::Load(const std::string& fileName) {
    OBJECT* model = nullptr;
    try {
        if (loader_) {
            model = loader_(fileName.c_str());
        } else {
            MODEL_LOAD_SCOPE scope(0);
            model = OBJECT_MODELS::Current().Load(fileName.c_str(), 0);
        }
    } catch (const CORE::Exception&) {
        model = nullptr;
    }
    if (model == nullptr) {
        ++missing_;
        DebugLogPrintf(nullptr, "Preloaded model missing: %s\n", fileName.c_str());
    }
    return model;
}

void PRELOADED_MODELS::LoadFire() {
    // A filled set is left alone, so loading again without freeing first neither leaks nor doubles
    // the models.
    if (!fire_.empty())
        return;
    for (int i = 0; i < kFireModels; ++i) {
        OBJECT* model = Load(PreloadedFireModelName(i));
        if (model != nullptr) {
            OBJECT* light = CreateLightObject(kFireLights[i].size, kFireLights[i].kind);
            model->AdoptChild(light);
        }
        // A failed model still gets its entry, with null and not owned, so the later models keep
        // their index.
        fire_.push_back({model, model != nullptr});
        RaiseProgressBarIdle(kWeaponProgress);
    }
}

void PRELOADED_MODELS::LoadCartridges() {
    if (!cartridges_.empty())
        return;
    for (int i = 0; i < kCartridgeModels; ++i) {
        OBJECT* model = Load(PreloadedCartridgeModelName(i));
        cartridges_.push_back({model, model != nullptr});
        RaiseProgressBarIdle(kWeaponProgress);
    }
}

// Fills a table of rowCount rows, asking nameOf for kinds from 1 and columns from 0. Each
// different name in a row is loaded once, and the other columns borrow. With names "a", null, "B",
// "b", column 0 loads a, column 1 borrows it, column 2 loads B and column 3 borrows column 2's
// model.
void PRELOADED_MODELS::LoadRows(ROWS& rows, int rowCount, int columns,
                                const std::function<const char*(int, int)>& nameOf) {
    if (!rows.empty())
        return;
    rows.resize(static_cast<std::size_t>(rowCount));
    for (int r = 0; r < rowCount; ++r) {
        auto& row = rows[static_cast<std::size_t>(r)];
        row.resize(static_cast<std::size_t>(columns));
        // Keeps the bare pointers for comparison, so the names answered by nameOf must stay valid
        // until the row is finished.
        std::vector<const char*> names(static_cast<std::size_t>(columns), nullptr);
        names[0] = nameOf(r + 1, 0);
        if (names[0] != nullptr && names[0][0] != '\0') {
            OBJECT* model = Load(names[0]);
            row[0] = {model, model != nullptr};
        }
        for (int c = 1; c < columns; ++c) {
            const char* name = nameOf(r + 1, c);
            names[static_cast<std::size_t>(c)] = name;
            auto& entry = row[static_cast<std::size_t>(c)];
            // The default for a null or empty name: column 0's model, borrowed. It is null when
            // column 0 had no name or failed to load.
            entry = {row[0].model, false};
            if (name == nullptr)
                continue;
            int same = -1;
            // Only earlier columns of the same row are searched, ignoring case. Rows never share,
            // so a file named in two rows is loaded twice.
            for (int earlier = 0; earlier < c && same < 0; ++earlier) {
                const char* other = names[static_cast<std::size_t>(earlier)];
                if (other != nullptr && strcasecmp(other, name) == 0)
                    same = earlier;
            }
            if (same >= 0) {
                // If the earlier load failed, this copies its null and the file is not tried
                // again.
                entry = {row[static_cast<std::size_t>(same)].model, false};
            } else if (name[0] != '\0') {
                OBJECT* model = Load(name);
                // A named model that fails to load leaves null here and does not fall back to
                // column 0.
                entry = {model, model != nullptr};
            }
        }
        RaiseProgressBarIdle(kWeaponProgress);
    }
}

// The name is recorded even when the load failed, so the warmed-up count in the log includes
// missing files.
void PRELOADED_MODELS::WarmUp(const std::string& fileName) {
    OBJECT* model = Load(fileName);
    if (model != nullptr)
        DeleteSceneObject(model);
    warmedUp_.push_back(fileName);
}

void PRELOADED_MODELS::LoadPreloadedModels(bool planeWarmUp, const std::vector<std::string>& planeModels) {
    // The backlog mode found here is put back at the end, so the load changes it only for its own
    // duration.
    const int backlog = RENDER::GetBacklogMode();
    RENDER::SetBacklogMode(1);
    // Both tallies start afresh, so the log line speaks of this call only, while its kept counts
    // cover sets that were already loaded.
    missing_ = 0;
    warmedUp_.clear();
    LoadFire();
    LoadCartridges();
    // Must come before the rows, whose name callbacks look up the store records.
    LoadMissingStoreTables();
    LoadRows(bombs_, BOMB_TABLE_RECORD::kKindLimit, kStoreColumns, [](int kind, int column) {
        return ExactName(FindBombRecord(kind, column), column, GetBombModelName(kind, column));
    });
    LoadRows(rockets_, ROCKET_TABLE_RECORD::kKindLimit, kStoreColumns, [](int kind, int column) {
        return ExactName(FindRocketRecord(kind, column), column, GetRocketCarriedModelName(kind, column));
    });
    // Rockets have two tables with the same rows and columns, one for the model carried on the
    // plane and one for the model in flight.
    LoadRows(rocketFlight_, ROCKET_TABLE_RECORD::kKindLimit, kStoreColumns, [](int kind, int column) {
        return ExactName(FindRocketRecord(kind, column), column, GetRocketFlightModelName(kind, column));
    });
    LoadRows(torpedoes_, TORPEDO_TABLE_RECORD::kKindLimit, kStoreColumns, [](int kind, int column) {
        return ExactName(FindTorpedoRecord(kind, column), column, GetTorpedoModelName(kind, column));
    });
    LoadRows(dropTanks_, DROP_TANK_TABLE_RECORD::kKindLimit, kDropTankColumns, [](int kind, int column) {
        return ExactName(FindDropTankRecord(kind, column), column, GetDropTankModelName(kind, column));
    });
    for (const char* name : kParachuteModels) WarmUp(name);
    if (planeWarmUp)
        for (const std::string& name : planeModels) {
            WarmUp(name);
            RaiseProgressBarIdle(kPlaneTypeProgress);
        }
    IsLargeVtoc();
    RENDER::SetBacklogMode(backlog);
    LogKept();
}

void PRELOADED_MODELS::LogKept() const {
    DebugLogPrintf(
        nullptr,
        "Preloaded models: %i fire, %i cases, %i bombs, %i rockets, %i rocket flights, %i torpedoes, "
        "%i drop tanks, %i warmed up, %i missing\n",
        Count(fire_), Count(cartridges_), Count(bombs_), Count(rockets_), Count(rocketFlight_),
        Count(torpedoes_), Count(dropTanks_), static_cast<int>(warmedUp_.size()), missing_);
}

// Adds the owning entries of all seven sets; warmed-up models are not among them.
int PRELOADED_MODELS::KeptCount() const {
    return Count(fire_) + Count(cartridges_) + Count(bombs_) + Count(rockets_) + Count(rocketFlight_) +
           Count(torpedoes_) + Count(dropTanks_);
}

// Can be called repeatedly: a second call, such as the destructor's after an explicit one, finds
// empty sets and logs nothing. Pointers from the getters die here, and the emptied sets let a
// later load fill them again.
void PRELOADED_MODELS::FreePreloadedModels() {
    if (const int kept = KeptCount(); kept > 0)
        DebugLogPrintf(nullptr, "Preloaded models freed: %i\n", kept);
    Free(fire_);
    Free(cartridges_);
    for (ROWS* rows : {&bombs_, &rockets_, &rocketFlight_, &torpedoes_, &dropTanks_}) {
        for (auto& row : *rows) Free(row);
        rows->clear();
    }
}

// Hands out the kept model itself, not a copy, so the caller must not delete it. Null means that
// the set is empty or that this model failed to load.
OBJECT* PRELOADED_MODELS::GetPreloadedFireModel(int index) const {
    return At(fire_, index);
}

OBJECT* PRELOADED_MODELS::GetPreloadedCartridgeModel(int type) const {
    return At(cartridges_, type);
}

// The row is the bomb's kind counting from 1, as in the load; the rocket, torpedo and drop tank
// getters work the same way.
OBJECT* PRELOADED_MODELS::GetPreloadedBombModel(int row, int column) const {
    return At(bombs_, row, column, kStoreColumns);
}

OBJECT* PRELOADED_MODELS::GetPreloadedRocketModel(int row, int column) const {
    return At(rockets_, row, column, kStoreColumns);
}

OBJECT* PRELOADED_MODELS::GetPreloadedRocketFlightModel(int row, int column) const {
    return At(rocketFlight_, row, column, kStoreColumns);
}

OBJECT* PRELOADED_MODELS::GetPreloadedTorpedoModel(int row, int column) const {
    return At(torpedoes_, row, column, kStoreColumns);
}

OBJECT* PRELOADED_MODELS::GetPreloadedDropTankModel(int row, int column) const {
    // Drop tanks have their own column count, so the column is clamped to that and not to the one
    // of the other stores.
    return At(dropTanks_, row, column, kDropTankColumns);
}
