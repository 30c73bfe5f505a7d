#pragma once

// A node of a plane's element tree: wings, fuselage, tails, control surfaces,
// undercarriage legs, fuel tanks, guns, engines, the mounting, bays and racks
// are elements below the flight model, which is the root. The base keeps the
// tree (at most 16 children), the element's key (type, id), its place and
// size in the body frame and its damage, and carries the generic damage
// rules: a hit lowers the strength and the flight model's condition, a blast
// goes to one child chosen by weighted chance or by nearness.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/maths/vector.h"
#include "flight/elements/element_arena.h"

struct PLN_PHYS_DATA;
class PLN_ELEM_OWNER;
class PLN_ENGINE;

// Element type codes.
enum PLN_ELEM_TYPE : std::int32_t {
    kElemPlaceholder = 1,
    kElemWing = 2,
    kElemFuselage = 3,
    kElemFuelTank = 4,
    kElemGun = 5,
    kElemFlap = 6,
    kElemAileron = 7,
    kElemVerticalTail = 8,
    kElemHorizontalTail = 9,
    kElemGearLeg = 10,
    kElemTwoPointMounting = 11,
    kElemThreePointMounting = 12,
    kElemBayOrRack = 13,
    kElemFlightModel = 18,
    kElemEngine = 19,
};

class PLN_ELEM : public FLIGHT::IN_ARENA {
public:
    static constexpr int kMaxChildren = 16;

    // All zero, then the type, parent and owner given; the data is the
    // owner's; hit chance and damage weight 25, strength 100, 100 hit points.
    PLN_ELEM(PLN_ELEM* parent, PLN_ELEM_OWNER* owner, std::int32_t type);
    // A copy of every field with the parent and owner given, undamaged, and
    // a clone of each child (a child that makes no copy leaves its entry empty).
    PLN_ELEM(const PLN_ELEM& source, PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_ELEM(const PLN_ELEM&) = delete;
    PLN_ELEM& operator=(const PLN_ELEM&) = delete;
    // Deletes the children.
    virtual ~PLN_ELEM();
    // Elements built while a flight model builds its tree live in its arena
    // (IN_ARENA's operator new), the others on the heap.

    // A new element of the same class; null when it makes no copy.
    virtual PLN_ELEM* Clone(PLN_ELEM* parent, PLN_ELEM_OWNER* owner) const;
    // The element as an engine, or null: the flight step asks its engine
    // slots every step, cheaper than a cast through the type tree.
    virtual PLN_ENGINE* AsEngine() { return nullptr; }
    // Fills the element from the record at an offset of the owner's data and
    // builds its children. False for no record, a record outside the file,
    // more than 16 children or an unknown child type; the children built so
    // far stay and the count is theirs.
    virtual bool Build(std::int32_t record);
    // This element as a copy of another (own position kept); false for null.
    virtual bool CopyFrom(const PLN_ELEM* source);

    // Damage. point may be null (no place known).
    virtual bool ApplyHit(float damage, int kind, const VECTOR3* point);
    virtual void Destroy();
    virtual bool ApplyBlast(float damage, int kind, const VECTOR3* point);
    virtual bool IsHitAt(const VECTOR3* point) const;
    virtual void Repair(int arg);
    virtual bool IsDamaged() const;
    virtual void SetLeaking(bool on);
    virtual void SetBurning(bool on);
    virtual void UpdateDamageState();
    virtual int GetHitPoints() const { return hitPoints; }
    virtual int GetHitChance() const { return hitChance; }
    virtual float GetStrength() const { return strength; }
    virtual bool IsDestroyed() const { return strength < 0.01f; }
    virtual bool IsBurning() const { return false; }
    virtual bool IsLeaking() const { return false; }
    virtual int GetAuxFlag() const { return auxFlag; }

    // The per-step passes: nothing without an owner, else every child's.
    virtual void Update();
    virtual void ApplyLoads();

    // The child list. Indices are 1-based. Removals hand the child to the caller.
    virtual PLN_ELEM* AddChild(PLN_ELEM* child);
    virtual PLN_ELEM* RemoveChildByKey(std::int32_t childType, std::uint16_t childId);
    virtual PLN_ELEM* RemoveChildAt(int index);
    virtual PLN_ELEM* RemoveChild(PLN_ELEM* child);
    // The same removals; true when nothing was removed.
    virtual bool DetachChildByKey(std::int32_t childType, std::uint16_t childId);
    virtual bool DetachChildAt(int index);
    virtual bool DetachChild(PLN_ELEM* child);
    virtual void DeleteChildren();
    virtual int GetChildCount() const { return childCount; }
    virtual PLN_ELEM* GetChild(int index) const;
    virtual PLN_ELEM* FindChild(std::int32_t childType, std::uint16_t childId) const;
    // This element, else the first match depth first.
    virtual PLN_ELEM* FindDescendant(std::int32_t wantedType, std::uint16_t wantedId);
    virtual PLN_ELEM* FirstChild() const;
    virtual PLN_ELEM* NextChild(const PLN_ELEM* child) const;
    // hitPoints x factor, rounded, within 5 .. 1000, for the whole subtree.
    virtual void ScaleHitPoints(float factor);

    // What the per-step passes read come first, on the element's first
    // cache line; the child list follows, read only up to its count.
    std::int32_t type = kElemPlaceholder;
    std::uint16_t id = 0;
    std::uint8_t childCount = 0;
    std::uint8_t auxFlag = 0;
    float strength = 100.0f;
    std::int32_t damaged = 0;
    PLN_ELEM_OWNER* owner = nullptr;
    VECTOR3 position{0.0f, 0.0f, 0.0f};
    VECTOR3 extent{0.0f, 0.0f, 0.0f};
    std::uint32_t param = 0;  // per class; a fuel tank's capacity (float bits)
    std::uint16_t hitPoints = 100;
    std::uint8_t hitChance = 25;
    std::uint8_t damageWeight = 25;
    PLN_ELEM* parent = nullptr;
    const PLN_PHYS_DATA* data = nullptr;
    PLN_ELEM* children[kMaxChildren] = {};

    float ParamFloat() const;
    // The entries up to the child count: every one past it is empty (the
    // list is kept packed), so the per-step walks read no more of it.
    std::span<PLN_ELEM* const> UsedChildren() const { return {children, childCount}; }

protected:
    // A kind's build limits: the damage weight, hit points and hit chance
    // each brought into its range.
    struct DAMAGE_LIMITS {
        std::uint8_t weightLow, weightHigh;
        std::uint16_t pointsLow, pointsHigh;
        std::uint8_t chanceLow, chanceHigh;
    };
    void KeepWithin(const DAMAGE_LIMITS& limits);
    // The owner's plane class, 0 without an owner.
    int OwnerPlaneClass() const;
    bool OwnerInvulnerable() const;

private:
    PLN_ELEM* RemoveAt(int zeroBased);
};

// Bytes a record of that type takes from its start.
int RecordSize(std::int32_t type);
