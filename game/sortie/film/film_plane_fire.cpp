/*
 * Finds the muzzle nodes of a plane's gunners from its type record, hangs hidden copies of a fire
 * model under them and switches them by gunner. FILM_FIRE_MODEL supplies the model that is copied.
 * The lists of copies and of shown flags have one entry per gunner record and share its index;
 * Hang rebuilds both and must run before Show has any effect. The copies are plain pointers that
 * are not freed here.
 */
#include "sortie/film/film_plane_fire.h"

#include <algorithm>
#include <set>

#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "mission/weapons/preloaded_models.h"
#include "planes/drawing/hung_models.h"
#include "planes/weapons/plane_gunners.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"

namespace SORTIE {

namespace {

// The film carries no calibre: a gunner's fire is of the middle size.
constexpr int kFilmFireSize = 1;
constexpr int kMostBarrels = 4;
constexpr int kMostGunners = 10;

// Takes the node itself and its whole subtree; several nodes may share an id, and each of them is
// collected.
void CollectNodes(OBJECT& node, int id, std::vector<OBJECT*>& found) {
    if (node.id == id)
        found.push_back(&node);
    for (OBJECT* child : node.children) CollectNodes(*child, id, found);
}

// Turret muzzle ids 170..172 stand for 173..175, as for the live planes.
int MuzzleNodeId(int id) {
    // So 170 becomes 173 and 172 becomes 175, while 173 stays 173.
    return id >= 170 && id <= 172 ? id + 3 : id;
}

}  // namespace

FILM_FIRE_MODEL::FILM_FIRE_MODEL() = default;
FILM_FIRE_MODEL::~FILM_FIRE_MODEL() = default;

const OBJECT* FILM_FIRE_MODEL::Get() {
    // Asked at each call, so the mission's model takes precedence even after one was loaded here.
    if (const OBJECT* kept = PRELOADED_MODELS::Program().GetPreloadedFireModel(kFilmFireSize))
        return kept;
    if (!tried_) {
        // Set before the attempt, so a failed load is not repeated for every plane.
        tried_ = true;
        const std::string name = PreloadedFireModelName(kFilmFireSize);
        try {
            loaded_ =
                std::make_unique<INTERFACE_OBJECT>(INTERFACE_OBJECT::PROJECTILE_MODEL{}, name.c_str(), 0);
        } catch (const CORE::Exception& failure) {
            DebugLogPrintf(nullptr, "Film plane fire model %s not loaded: %s\n", name.c_str(),
                           failure.what());
        }
    }
    return loaded_ != nullptr ? loaded_->Model() : nullptr;
}

FILM_PLANE_FIRE::FILM_PLANE_FIRE() = default;
FILM_PLANE_FIRE::~FILM_PLANE_FIRE() = default;

int FILM_PLANE_FIRE::Hang(OBJECT& model, const std::vector<unsigned char>& record, const OBJECT* master) {
    fire_.clear();
    shown_.clear();
    if (record.size() <= static_cast<std::size_t>(PLANES::kGunnerCountOffset))
        return 0;
    const int count = std::min<int>(record[PLANES::kGunnerCountOffset], kMostGunners);
    // The count byte is checked first, then the room for that many records; a short record leaves
    // no gunners at all.
    if (record.size() <
        static_cast<std::size_t>(PLANES::kGunnerRecordsOffset + PLANES::kGunnerRecordSize * count))
        return 0;
    // A barrel's id after the first stops at one another part of a turret has.
    std::set<int> turretIds;
    for (int g = 0; g < count; ++g) {
        const unsigned char* d = record.data() + PLANES::kGunnerRecordsOffset + PLANES::kGunnerRecordSize * g;
        turretIds.insert({d[1], d[2], d[3]});
    }
    int hung = 0;
    // Sized even without a fire model, and skipped gunners keep an empty list, so index g stays
    // record g.
    fire_.resize(count);
    shown_.assign(count, false);
    for (int g = 0; g < count && master != nullptr; ++g) {
        const unsigned char* d = record.data() + PLANES::kGunnerRecordsOffset + PLANES::kGunnerRecordSize * g;
        if (d[0] == 0 || d[3] == 0)
            continue;
        for (int k = 0; k < kMostBarrels; ++k) {
            // With first id 180 and another part at 182, barrels 180 and 181 get fire and the
            // third stops here. The first barrel is exempt because its own id is in the set.
            if (k > 0 && turretIds.count(d[3] + k) != 0)
                break;
            std::vector<OBJECT*> muzzles;
            CollectNodes(model, MuzzleNodeId(d[3] + k), muzzles);
            if (muzzles.empty())
                break;
            for (OBJECT* muzzle : muzzles)
                if (OBJECT* fire = PLANES::FireUnder(*muzzle, master, MATRIX4::Identity, false, 0.0, true)) {
                    // Hidden under this object's pointer; Show must pass the same one to lift it.
                    fire->SetHiddenBy(true, this);
                    fire_[g].push_back(fire);
                    ++hung;
                }
        }
    }
    return hung;
}

void FILM_PLANE_FIRE::Show(int gunner, bool shown) {
    // An unchanged state returns early, so this can be called every frame.
    if (gunner < 0 || gunner >= Gunners() || shown_[gunner] == shown)
        return;
    shown_[gunner] = shown;
    for (OBJECT* fire : fire_[gunner]) fire->SetHiddenBy(!shown, this);
}

bool FILM_PLANE_FIRE::Shown(int gunner) const {
    return gunner >= 0 && gunner < Gunners() && shown_[gunner] && !fire_[gunner].empty();
}

}  // namespace SORTIE
