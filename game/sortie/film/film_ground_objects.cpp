/*
 * Replays a film's changes to ground objects and craters, forwards or backwards. Apply sends each
 * record by its first byte either to an object looked up in the world or to the craters kept here.
 * The craters are owned by this class, while the objects belong to the world and are only told to
 * change their look or sound.
 */
#include "sortie/film/film_ground_objects.h"

#include <algorithm>
#include <cmath>

#include "base/packed_positions.h"
#include "core/base/byte_order.h"
#include "world/craters/crater3d.h"
#include "world/craters/crater_models.h"
#include "world/craters/crater_registry.h"
#include "world/terrain_world/ground_object.h"
#include "world/world_queries.h"

namespace SORTIE {

namespace {

constexpr std::uint32_t kOnBit = 0x8000;
constexpr std::uint8_t kRemoveBit = 0x80;
constexpr std::size_t kObjectRecordSize = 3;
constexpr std::size_t kCraterRecordSize = 9;

// The film numbers a crater's kind from 1 (the live kind + 1).
int CraterKind(std::uint8_t byte) {
    // The remove bit is masked off first: 0x83 gives 3, so kind 2. A stored 0 would give -1 and is
    // held at 0.
    return std::clamp((byte & 0x7F) - 1, 0, 3);
}

}  // namespace

// Constructor and destructor are defined here because the header only declares CRATER3D, and the
// owning pointers need the full type to delete it.
FILM_GROUND_OBJECTS::FILM_GROUND_OBJECTS() = default;
FILM_GROUND_OBJECTS::~FILM_GROUND_OBJECTS() = default;

bool FILM_GROUND_OBJECTS::Apply(std::span<const std::uint8_t> record, bool forward) {
    if (record.empty())
        return false;
    if (record[0] == kDestroyedRecord || record[0] == kBurningRecord)
        return ObjectRecord(record, forward);
    if (record[0] == kCraterRecord)
        return CraterRecord(record, forward);
    return false;
}

bool FILM_GROUND_OBJECTS::ObjectRecord(std::span<const std::uint8_t> record, bool forward) {
    if (record.size() < kObjectRecordSize)
        return false;
    const std::uint32_t word = CORE::LoadLE16(record.data() + 1);
    // The low 15 bits are the object's number, the top bit its new condition.
    TERRAIN_WORLD::TRN_OBJECT* object = TERRAIN_WORLD::TRN_OBJECT::Find(word & 0x7FFF);
    if (object == nullptr)
        return false;
    // Played backwards the object is always put back to whole or silent, whatever the bit says.
    const bool on = forward && (word & kOnBit) != 0;
    if (record[0] == kDestroyedRecord)
        object->ShowFilmDestroyed(on);
    else if (on)
        object->StartBurningSound();
    else
        object->StopBurningSound();
    return true;
}

bool FILM_GROUND_OBJECTS::CraterRecord(std::span<const std::uint8_t> record, bool forward) {
    if (record.size() < kCraterRecordSize)
        return false;
    float position[3] = {};
    GAME::UnpackPositionCoarse(record.data() + 2, position);
    const int kind = CraterKind(record[1]);
    const bool removes = (record[1] & kRemoveBit) != 0;
    // A laying record adds forwards and removes backwards; a removing one does the opposite. So a
    // crater is added exactly when the two flags differ.
    if (forward != removes) {
        AddCrater(kind, position[0], position[1]);
        return true;
    }
    // False here also when no crater matches.
    return RemoveCrater(kind, position[0], position[1]);
}

// On the ground at the place, laid on its slope.
void FILM_GROUND_OBJECTS::AddCrater(int kind, float x, float y) {
    VECTOR3 position{x, y, 0.0f};
    VECTOR3 normal{0.0f, 0.0f, 1.0f};
    // The record's own height is not used: the ground under x and y gives both the height and the
    // slope.
    position.z = GetGroundHeightAndNormal(position, normal);
    craters_.push_back(std::make_unique<CRATER3D>(GetCraterSector(x, y), PackCraterPosition(x, y, kind),
                                                  CRATER3D::kNoBatch, CRATERS::GroundBasis(position, normal),
                                                  true, true));
}

// Positions are compared with a tolerance, not for equality. Only the first match goes, so two
// craters laid at one place need two removals.
bool FILM_GROUND_OBJECTS::RemoveCrater(int kind, float x, float y) {
    const auto found = std::find_if(craters_.begin(), craters_.end(), [&](const auto& crater) {
        return crater->kind == kind && std::fabs(crater->x - x) <= kCraterMatch &&
               std::fabs(crater->y - y) <= kCraterMatch;
    });
    if (found == craters_.end())
        return false;
    craters_.erase(found);
    return true;
}

// Drops the craters only; objects keep the state their last record gave them.
void FILM_GROUND_OBJECTS::Clear() {
    craters_.clear();
}

}  // namespace SORTIE
