// A ship type's definition files read as each of its four records: the
// type record, the hull with its groups, mounts and airfield block (and
// the deck it describes), the
// damage-box parameters and the sections description; every group, mount
// and field the ships read must lie inside the bytes, and a description the
// reader accepts builds its sections and takes a hit without dividing by 0;
// and the wake record, whose accepted parameters make a wake that sails a
// few hundred frames and never builds more vertices than its buffer holds.

#include <cmath>
#include <cstdint>
#include <string>

#include "effects/ship_trail.h"
#include "fuzz_engine.h"
#include "units/ships/ship_damage.h"
#include "units/ships/ship_deck.h"
#include "units/ships/ship_records.h"

namespace {

struct QUIET_DAMAGE final : AI::SHIP_DAMAGE_RODO {
    using SHIP_DAMAGE_RODO::SHIP_DAMAGE_RODO;
    void OnBoxState(int, int, int, const VECTOR3&) override {}
    void OnSunk() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return 0;
    std::string error;
    volatile float sink = 0;
    AI::SHIP_TYPE_RECORD type;
    if (type.Read(data, size, &error))
        sink = sink + type.Armour() + static_cast<float>(type.Capacity(2));
    AI::SHIP_HULL_RECORD hull;
    if (hull.Read(data, size, &error)) {
        for (const auto* groups : {&hull.GunGroups(), &hull.CannonGroups()})
            for (const AI::SHIP_GUN_GROUP& g : *groups) {
                if (static_cast<std::size_t>(g.SHIP_BYTES::Bytes() - data) + g.Bytes() > size)
                    __builtin_trap();
                sink = sink + g.Range() + static_cast<float>(g.TracerInterval()) + g.TwinSpacing();
                for (int b = 0; b < g.Barrels(); ++b) sink = sink + g.BarrelOffset(b);
                for (int m = 0; m < g.MountCount(); ++m) sink = sink + g.Mount(m).LimitB();
            }
        if (hull.AirfieldBlock() != nullptr && hull.AirfieldBlock() + hull.AirfieldBytes() != data + size)
            __builtin_trap();
        // A deck the block describes has a length and width above 0 and finite numbers.
        TERRAIN_WORLD::DECK_DESCRIPTION deck;
        float offset = 0;
        if (AI::SHIP_DECK::Describe(hull.AirfieldBlock(), hull.AirfieldBytes(), deck, offset) &&
            (!(deck.length > 0.0f) || !(deck.width > 0.0f) || !std::isfinite(deck.offset.z + offset) ||
             deck.spotCount < 0))
            __builtin_trap();
    }
    AI::SHIP_BOX_PARAMS boxes;
    AI::SHIP_SECTIONS_DESC sections;
    if (boxes.Read(data, size, &error) && sections.Read(data, size, &error)) {
        QUIET_DAMAGE damage(boxes, sections, 0);
        float area = 0;
        damage.Hit(VECTOR3{1.0f, -2.0f, 0.5f}, 500.0f, 1, &area, 10);
        damage.FullStep(1000);
        damage.CheapStep(1100);
    }
    EFFECTS::SHIP_TRAIL::PARAMS wake;
    if (EFFECTS::SHIP_TRAIL::PARAMS::Read(data, size, wake)) {
        EFFECTS::SHIP_TRAIL trail(wake, 2.0f, 480);
        MATRIX4 world = MATRIX4::Identity, inverse = MATRIX4::Identity;
        for (int frame = 0; frame < 400; ++frame) {
            world.m[3][1] = 0.9f * static_cast<float>(frame), inverse.m[3][1] = -world.m[3][1];
            trail.SetMoved();
            trail.Update(world, inverse, frame * 40);
            if (trail.Vertices().size() > 480u || trail.Points().size() < 2u)
                __builtin_trap();
        }
    }
    return 0;
}
