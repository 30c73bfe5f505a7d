#pragma once

// The remains left on the ground (TRUP): crashed planes, destroyed
// vehicles and the bodies of soldiers and parachutists. Only the eight
// newest are kept, in one ring: making a ninth deletes the oldest. The
// makers place a wreck, make room in the ring and add it; the ring owns
// its wrecks until they are pushed out, removed or all deleted at the
// mission's end.

#include <array>
#include <cstdint>
#include <vector>

#include "core/maths/vector.h"
#include "world/objects/interface_object.h"

class PROJTILE;

namespace PLANES {

class PLANE;
class PLN_PART;

// A wreck is a lifeless object of the world: it shows its model (when it
// has one) and shares its collision description.
class TRUP : public INTERFACE_OBJECT {
public:
    enum KIND { kPlaneWreck = 0, kParachutistBody = 1, kVehicleWreck = 2, kSoldierBody = 4 };
    static constexpr int kObjectType = 14;
    // The wrecks' class bits in the mission's object cells.
    static constexpr std::uint32_t kGridClass = 0x800;
    // Without a model of its own.
    TRUP(int kind, int type, const VECTOR3& position, int craterIndex, bool burning);
    // A plane's wreck keeps the plane's (broken) model, placed at the
    // position and shown; the plane is left without one.
    TRUP(PLANE& plane, const VECTOR3& position, bool burning);
    // A wreck or body of its own model (taken; may be null) with the named
    // collision description, at the place with the axes (right, forward, up).
    TRUP(int kind, int type, OBJECT* model, const char* modelName, const char* collisionName,
         const VECTOR3& position, const VECTOR3 axes[3], int craterIndex, bool burning);
    ~TRUP() override;
    TRUP(const TRUP&) = delete;
    TRUP& operator=(const TRUP&) = delete;
    int GetObjectType() const override { return kObjectType; }

    int Kind() const { return kind_; }
    int Type() const { return type_; }
    int CraterIndex() const { return craterIndex_; }
    bool Burning() const { return burning_; }
    int Slot() const { return slot_; }
    const VECTOR3& Position() const { return position_; }
    // The broken-off parts the wreck collected from its plane; it deletes
    // them with itself.
    void TakeParts(std::vector<PLN_PART*> parts);
    int PartCount() const { return static_cast<int>(parts_.size()); }
    // The crater of the index (1..4) from the world's crater list, lying on
    // the ground normal and turned by the contact's heading; only inside the
    // world. Deleted with the wreck.
    void MakeCrater(int craterIndex, const VECTOR3& groundNormal, float heading);
    OBJECT* Crater() const { return crater_; }
    // A shot's hit on the box (-1 none) at a point of the model's frame: the
    // mark of a bullet (9 for an explosive one, else 8) or of anything else (5).
    void OnHit(bool bullet, bool explosive, int box, const VECTOR3& point);
    // The marks shots left on it, and the kind of the last (0 before any).
    int HitMarks() const { return hitMarks_; }
    int LastMark() const { return lastMark_; }
    // A wreck with a model lies in the world's object grid (kGridClass)
    // from its making to its end, where shots and contacts find it.
    bool InObjectGrid() const { return cellNode.table != nullptr; }

private:
    friend class WRECK_RING;
    void EnterObjectGrid();
    std::vector<PLN_PART*> parts_;
    OBJECT* crater_ = nullptr;
    int kind_;
    int type_;
    VECTOR3 position_;
    int craterIndex_;  // -1 none, else 1..4
    bool burning_;
    int slot_ = -1;  // -1 while outside the ring
    int hitMarks_ = 0;
    int lastMark_ = 0;
};

class WRECK_RING {
public:
    static constexpr int kSlots = 8;
    // Told of each wreck taken into a slot and of each about to leave one
    // (pushed out, removed or deleted), e.g. to film them.
    struct WATCHER {
        virtual ~WATCHER() = default;
        virtual void WreckAdded(const TRUP& wreck) = 0;
        virtual void WreckGoing(const TRUP& wreck) = 0;
    };
    static void SetWatcher(WATCHER* watcher);
    static WATCHER* Watcher();
    ~WRECK_RING() { DeleteAllWrecks(); }
    // A full ring deletes its oldest wreck.
    void MakeRoomForWreck();
    // The ring takes the wreck into the write slot: the new count.
    int AddWreck(TRUP* wreck);
    // Deletes a wreck of the ring and empties its slot (the count stays).
    void RemoveWreck(TRUP* wreck);
    // Deletes every wreck at or within the distance of the point.
    void RemoveWrecksWithin(const VECTOR3& point, float distance);
    void DeleteAllWrecks();
    void ClearWreckRing();
    int Count() const { return count_; }
    // The wrecks still in their slots.
    int Held() const;
    TRUP* At(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }

private:
    void DeleteSlot(int slot);
    std::array<TRUP*, kSlots> slots_{};
    int write_ = 0;
    int oldest_ = 0;
    int count_ = 0;
};

// The program's one ring.
WRECK_RING& WreckRing();

// At least 100 units inside every edge of the world rectangle.
bool IsInsideWorld(const VECTOR3& position);
// A wreck rests 0.3 above the ground, sunk by a fast impact up to 0.7.
float WreckHeight(float ground, float verticalVelocity);
// The size class of a plane's wreck by its mass: 0..3 in steps of 7,500 kg.
// It picks the crater (class + 1), the explosion (the larger for class 3)
// and how hard the plane breaks apart.
int PlaneWreckSizeClass(float mass);
// The wreck of a crashed or burnt-out plane joins the ring (the plane
// leaves the world first); it burns when the plane was on fire or had parts
// shot off. With keepModel it is the plane as it stands, without a crater;
// otherwise the crash's explosion and a crater of the size class, and the
// plane broken apart into the wreck's pieces, or, where the wreck world
// wants it (far from the eye), the world's wreck model of the size instead,
// only inside the world (null outside).
TRUP* CreatePlaneWreck(PLANE& plane, bool keepModel);
// A dead soldier's body, on land inside the world only (null otherwise).
TRUP* CreateSoldierBody(int type, const VECTOR3& position);
// A parachutist's body inside the world only, typed by the local client byte.
TRUP* CreateParachutistBody(int clientByte, const VECTOR3& position);

// What a destroyed ground vehicle leaves: its type's wreck model and
// collision description at its place.
struct WRECK_VEHICLE {
    int type = 0;
    const char* wreckModel = "";
    const char* collisionName = "";
    VECTOR3 position{0.0f, 0.0f, 0.0f};
    // Right, forward and up.
    VECTOR3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    float heading = 0.0f;
};
// A destroyed vehicle's effects and, on land inside the world, its wreck
// (with the crater of the index when 1..4); null when none is made. A
// vehicle's wreck takes an index of 0 or more (0: its crater is the crash
// effect's mark alone); a negative one makes it a soldier's body.
TRUP* CreateVehicleWreck(const WRECK_VEHICLE& vehicle, int craterIndex);

// A shot or store of the mission struck a wreck of the ring at a world
// point: its mark on the wreck (nothing for an object that is no wreck).
void WreckShotHit(INTERFACE_OBJECT& wreck, PROJTILE& shot, int box, const VECTOR3& point);

}  // namespace PLANES
