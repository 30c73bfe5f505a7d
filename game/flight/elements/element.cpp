/*
 * Keeps the parts of a plane as a tree in which an element owns and deletes its children, while
 * parent and owner are plain back pointers. Build reads the tree from binary records, and Clone
 * and CopyFrom duplicate it. A hit enters through ApplyBlast, which passes it to one child at most
 * and then to the element itself; ApplyHit lowers both the strength and the owner's condition. The
 * step methods hand their call down to the children. An entry among the used ones may be null, so
 * each walk tests for it.
 */
#include "flight/elements/element.h"

#include <bit>
#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/data/physics_errors.h"
#include "flight/elements/element_arena.h"
#include "flight/elements/element_owner.h"
#include "flight/model/fast_maths.h"
#include "flight/model/random_draws.h"
#include "platform/system/fetch_trickle.h"

PLN_ELEM::PLN_ELEM(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel, std::int32_t elementType)
    : type(elementType), owner(ownerModel), parent(parentElement) {
    // Without an owner there is no type data, and Build then answers false.
    data = owner != nullptr ? owner->TypeData() : nullptr;
}

// Copies what describes the part and clones the subtree under the new owner. Strength and the
// damaged mark are not taken from the source.
PLN_ELEM::PLN_ELEM(const PLN_ELEM& source, PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : type(source.type),
      id(source.id),
      childCount(source.childCount),
      auxFlag(source.auxFlag),
      owner(ownerModel),
      position(source.position),
      extent(source.extent),
      param(source.param),
      hitPoints(source.hitPoints),
      hitChance(source.hitChance),
      damageWeight(source.damageWeight),
      parent(parentElement),
      data(source.data) {
    // A flight model copied without an owner becomes its own owner once it is
    // whole (PLN_PHYS); until then its children have none.
    if (owner != nullptr)
        data = owner->TypeData();
    for (int i = 0; i < childCount; ++i) {
        const PLN_ELEM* child = source.children[i];
        // Clone is virtual, so each child keeps its class. It gets this element as parent although
        // the constructor is still running, so a constructor may store that pointer but should not
        // use the parent through it.
        children[i] = child != nullptr ? child->Clone(this, owner) : nullptr;
        // The owner keeps its own record of engines, so a cloned engine has to be entered;
        // otherwise the owner would not know the copy.
        if (children[i] != nullptr && children[i]->type == kElemEngine && owner != nullptr)
            owner->EnterEngine(children[i]);
    }
}

PLN_ELEM::~PLN_ELEM() {
    DeleteChildren();
}

PLN_ELEM* PLN_ELEM::Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const {
    return new PLN_ELEM(*this, parentElement, ownerModel);
}

float PLN_ELEM::ParamFloat() const {
    // Reads the same 32 bits as a float; nothing is converted.
    return std::bit_cast<float>(param);
}

int PLN_ELEM::OwnerPlaneClass() const {
    return owner != nullptr ? owner->planeClass : 0;
}

// Forces the three damage values into the limits of a part's class. For hitPoints a lower limit
// above 0 matters, since ApplyHit divides by it.
void PLN_ELEM::KeepWithin(const DAMAGE_LIMITS& l) {
    const auto within = [](auto value, auto low, auto high) {
        return value < low ? low : (value > high ? high : value);
    };
    damageWeight = within(damageWeight, l.weightLow, l.weightHigh);
    hitPoints = within(hitPoints, l.pointsLow, l.pointsHigh);
    hitChance = within(hitChance, l.chanceLow, l.chanceHigh);
}

bool PLN_ELEM::OwnerInvulnerable() const {
    return owner != nullptr && owner->invulnerable;
}

int RecordSize(std::int32_t recordType) {
    // The base part with room for 16 child offsets, then a gun's tail.
    return recordType == kElemGun ? PHYS_FIELD::kGunRecordSize : PHYS_FIELD::kRecordTail;
}

namespace {
// A tree is at most this deep and this large: records that name each other
// (or one record many times over) end the build instead of the stack.
constexpr int kMaxDepth = 12;
// Counts the elements of the whole tree, not those below one parent.
constexpr int kMaxElements = 512;

// The element itself counts, so a leaf gives 1.
int CountTree(const PLN_ELEM& element) {
    int count = 1;
    for (const PLN_ELEM* child : element.children)
        if (child != nullptr)
            count += CountTree(*child);
    return count;
}

// Each child a walk of the step visits fetches a line more of what the
// plane stepped next reads (queued by the plane step; nothing otherwise).
void FetchAhead() {
    platform::GameFetchTrickle().Fetch(3);
}

// Climbs to the root, giving up after more than 12 steps, and then counts the whole tree from
// there. The element must already be linked to its parent and stored among its children for the
// count to include it.
bool WithinBuildLimits(const PLN_ELEM& element) {
    const PLN_ELEM* root = &element;
    int depth = 0;
    for (; root->parent != nullptr; root = root->parent)
        if (++depth > kMaxDepth)
            return false;
    return CountTree(*root) <= kMaxElements;
}
}  // namespace

bool PLN_ELEM::Build(std::int32_t record) {
    using namespace PHYS_FIELD;
    // No record is an ordinary answer of false; no physics error is set for it.
    if (record <= 0 || data == nullptr)
        return false;
    // A record outside the file, one of too many children or a tree out of
    // bounds is bad source data.
    if (!data->Holds(record, kRecordChildren) || !WithinBuildLimits(*this)) {
        FLIGHT::SetPhysicsError(FLIGHT::kInvalidSourceData);
        return false;
    }
    // Old children go only after the first checks, so a record turned away above leaves the
    // element unchanged.
    DeleteChildren();
    const PLN_PHYS_DATA& d = *data;
    const int records = d.Uint16(record + kRecordChildCount);
    // The count is tested before it is used as a loop bound for the fixed child array. The full
    // size depends on the type, which can be read because the fixed part is already known to lie
    // within the data.
    if (records > kMaxChildren || !d.Holds(record, RecordSize(d.Int32(record + kRecordType)))) {
        FLIGHT::SetPhysicsError(FLIGHT::kInvalidSourceData);
        return false;
    }
    type = d.Int32(record + kRecordType);
    id = d.Uint16(record + kRecordId);
    param = d.Uint32(record + kRecordParam);
    position = VECTOR3{d.Float(record + kRecordPosition), d.Float(record + kRecordPosition + 4),
                       d.Float(record + kRecordPosition + 8)};
    extent = VECTOR3{d.Float(record + kRecordExtent), d.Float(record + kRecordExtent + 4),
                     d.Float(record + kRecordExtent + 8)};
    hitPoints = d.Uint16(record + kRecordHitPoints);
    hitChance = d.Uint8(record + kRecordHitChance);
    damageWeight = d.Uint8(record + kRecordDamageWeight);
    strength = 100.0f;
    for (int i = 0; i < records; ++i) {
        const std::int32_t childRecord = d.Int32(record + kRecordChildren + 4 * i);
        // The child's fixed part is checked before its type is read from it, as that type chooses
        // the class to make.
        if (!d.Holds(childRecord, kRecordChildren)) {
            FLIGHT::SetPhysicsError(FLIGHT::kInvalidSourceData);
            return false;
        }
        PLN_ELEM* child =
            owner != nullptr ? owner->MakeElement(d.Int32(childRecord + kRecordType), this) : nullptr;
        if (child == nullptr)
            return false;
        // The count follows what is really stored.
        children[i] = child;
        // Child and count are stored before the child is built. The limits then see it, and if its
        // Build fails the half-built subtree still belongs to this element and is deleted with it.
        childCount = static_cast<std::uint8_t>(i + 1);
        if (!child->Build(childRecord))
            return false;
    }
    return true;
}

// Takes over the source's identity, damage values and children but keeps its own position, parent,
// owner and data. The result is whole, with strength 100, whatever state the source was in.
bool PLN_ELEM::CopyFrom(const PLN_ELEM* source) {
    if (source == nullptr)
        return false;
    // The source may lie in this element's subtree: clone before deleting.
    PLN_ELEM* copies[kMaxChildren] = {};
    const int count = source->childCount;
    for (int i = 0; i < count; ++i)
        copies[i] = source->children[i] != nullptr ? source->children[i]->Clone(this, owner) : nullptr;
    // The plain values are saved for the same reason: after DeleteChildren the source may no
    // longer exist.
    const std::int32_t sourceType = source->type;
    const std::uint16_t sourceId = source->id;
    const std::uint32_t sourceParam = source->param;
    const VECTOR3 sourceExtent = source->extent;
    const std::uint16_t sourceHitPoints = source->hitPoints;
    const std::uint8_t sourceHitChance = source->hitChance;
    const std::uint8_t sourceDamageWeight = source->damageWeight;
    DeleteChildren();
    type = sourceType;
    id = sourceId;
    param = sourceParam;
    extent = sourceExtent;
    hitPoints = sourceHitPoints;
    hitChance = sourceHitChance;
    damageWeight = sourceDamageWeight;
    strength = 100.0f;
    damaged = 0;
    for (int i = 0; i < count; ++i) {
        children[i] = copies[i];
        // Engines among the direct children are entered only now, after the old children are gone;
        // those deeper down were entered while their parents were cloned.
        if (copies[i] != nullptr && copies[i]->type == kElemEngine && owner != nullptr)
            owner->EnterEngine(copies[i]);
    }
    childCount = static_cast<std::uint8_t>(count);
    return true;
}

bool PLN_ELEM::ApplyHit(float damage, int, const VECTOR3*) {
    // Written as a negation so that NaN is turned away as well as small damage.
    if (OwnerInvulnerable() || !(damage > 0.1f))
        return false;
    // A hit on a part with no strength left: the children are destroyed with it, and a condition
    // above 90 loses 0.1. Setting exactly 0 matters, because Destroy compares with 0.
    if (strength < 0.001f) {
        strength = 0.0f;
        if (owner != nullptr && owner->condition > 90.0f) {
            owner->condition -= 0.1f;
            if (owner->condition < 0.0f)
                owner->condition = 0.0f;
        }
        for (PLN_ELEM* child : children)
            if (child != nullptr)
                child->Destroy();
        return true;
    }
    // In floats: a plane class read from data may be any number.
    const float planeClass = static_cast<float>(OwnerPlaneClass());
    // A higher plane class and more hit points soften the blow. Damage 10 on class 2 with 50 hit
    // points costs 10 * 90 / 50 = 18. From class 20 up the formula gives nothing positive, and the
    // minimum of 0.1 applies.
    float loss = damage * (100.0f - 5.0f * planeClass) / static_cast<float>(hitPoints);
    if (!(loss > 0.1f))
        loss = 0.1f;
    strength -= loss;
    if (strength < 0.0f)
        strength = 0.0f;
    damaged = 1;
    if (owner != nullptr) {
        owner->MarkDamaged();
        // The condition is first capped by the part's lost strength times its weight. With 18 lost
        // and a weight of 50, c is 9 and the cap is 91.
        float c = (100.0f - strength) * static_cast<float>(damageWeight) * 0.01f;
        if (c < 1.0f)
            c = 1.0f;
        float cap = 100.0f - c;
        if (cap < 0.1f)
            cap = 0.1f;
        owner->condition = FLIGHT::MinOf(owner->condition, cap);
        // On top of the cap comes a direct drop, here 50 * 10 / 50 = 10, so a condition of 100
        // ends at 81.
        float drop = static_cast<float>(damageWeight) * damage / static_cast<float>(hitPoints);
        if (!(drop > 0.1f))
            drop = 0.1f;
        owner->condition -= drop;
        if (owner->condition < 0.0f)
            owner->condition = 0.0f;
    }
    return true;
}

void PLN_ELEM::Destroy() {
    // A part already at 0 ends the walk here and its children are not visited. The owner's
    // condition is not changed by this method.
    if (OwnerInvulnerable() || strength == 0.0f)
        return;
    strength = 0.0f;
    damaged = 1;
    for (PLN_ELEM* child : children)
        if (child != nullptr)
            child->Destroy();
}

bool PLN_ELEM::ApplyBlast(float damage, int kind, const VECTOR3* point) {
    if (OwnerInvulnerable() || !(damage > 0.0f))
        return false;
    // Drawn once per blast, before any child is asked, and lies between 0 and 99.
    const int threshold = static_cast<int>(FLIGHT::Draw() % 100u);
    const float nearness = (static_cast<float>(OwnerPlaneClass()) + 1.0f) * 0.1f;
    const int count = childCount;
    int sum = 0;
    bool childHit = false;
    for (int i = 0; i < count; ++i) {
        PLN_ELEM* child = children[i];
        if (child == nullptr || !child->IsHitAt(point))
            continue;
        const int chance = child->GetHitChance();
        // Only children that accept the point add their chance. With a threshold of 45 and chances
        // of 20 and 30 the sums are 20 and 50, so the second child is chosen.
        sum += chance;
        bool chosen = chance > 0 && sum >= threshold;
        if (!chosen && point != nullptr) {
            const VECTOR3 apart{point->x - child->position.x, point->y - child->position.y,
                                point->z - child->position.z};
            // A child very close to the point is chosen regardless of the draw; for class 2 that
            // is within 0.3.
            chosen = FLIGHT::VectorLengthFast(apart) < nearness;
        }
        if (chosen) {
            if (child->ApplyHit(damage, kind, point)) {
                childHit = true;
                // A child that took the hit shields this element: of a damage of 20 the child gets
                // 20 and the element 10. If the child refused it, the element gets it in full.
                damage *= 0.5f;
            }
            // The search ends with the chosen child even when it refused the hit.
            break;
        }
        if (sum > 100)
            break;
    }
    const bool selfHit = ApplyHit(damage, kind, point);
    return childHit || selfHit;
}

// The base element accepts any point; classes with a shape narrow this down.
bool PLN_ELEM::IsHitAt(const VECTOR3*) const {
    return true;
}

// Restores strength and marks in the whole subtree. The owner's condition and state flags are not
// reset here.
void PLN_ELEM::Repair(int arg) {
    strength = 100.0f;
    damaged = 0;
    for (PLN_ELEM* child : children)
        if (child != nullptr)
            child->Repair(arg);
}

bool PLN_ELEM::IsDamaged() const {
    if (damaged != 0)
        return true;
    for (const PLN_ELEM* child : UsedChildren())
        if (child != nullptr && child->IsDamaged())
            return true;
    return false;
}

// The base element keeps no leak or fire state, so both calls do nothing unless a class overrides
// them.
void PLN_ELEM::SetLeaking(bool) {}

void PLN_ELEM::SetBurning(bool) {}

// Passes the call on without testing the owner, unlike Update and ApplyLoads, so an overriding
// class has to test it itself.
void PLN_ELEM::UpdateDamageState() {
    for (PLN_ELEM* child : UsedChildren())
        if (child != nullptr) {
            FetchAhead();
            child->UpdateDamageState();
        }
}

void PLN_ELEM::Update() {
    if (owner == nullptr)
        return;
    for (PLN_ELEM* child : UsedChildren())
        if (child != nullptr) {
            FetchAhead();
            child->Update();
        }
}

void PLN_ELEM::ApplyLoads() {
    if (owner == nullptr)
        return;
    for (PLN_ELEM* child : UsedChildren())
        if (child != nullptr) {
            FetchAhead();
            child->ApplyLoads();
        }
}

// On success this element owns the child and will delete it; on null the caller still does. The
// child's parent field is not set here.
PLN_ELEM* PLN_ELEM::AddChild(PLN_ELEM* child) {
    if (child == nullptr || childCount >= kMaxChildren)
        return nullptr;
    children[childCount++] = child;
    return child;
}

// Closes the gap so that the used entries stay together: removing the first of A, B, C leaves B,
// C, null and a count of 2. The index must be below childCount. The caller receives the element
// and has to delete it.
PLN_ELEM* PLN_ELEM::RemoveAt(int zeroBased) {
    PLN_ELEM* removed = children[zeroBased];
    for (int i = zeroBased; i + 1 < childCount; ++i) children[i] = children[i + 1];
    children[childCount - 1] = nullptr;
    --childCount;
    return removed;
}

// Takes a position counted from 1, like GetChild; 0 and anything past the count give null.
PLN_ELEM* PLN_ELEM::RemoveChildAt(int index) {
    if (index < 1 || index > childCount)
        return nullptr;
    return RemoveAt(index - 1);
}

PLN_ELEM* PLN_ELEM::RemoveChild(PLN_ELEM* child) {
    if (child == nullptr)
        return nullptr;
    for (int i = 0; i < childCount; ++i)
        if (children[i] == child)
            return RemoveAt(i);
    return nullptr;
}

PLN_ELEM* PLN_ELEM::RemoveChildByKey(std::int32_t childType, std::uint16_t childId) {
    for (int i = 0; i < childCount; ++i)
        if (children[i] != nullptr && children[i]->type == childType && children[i]->id == childId)
            return RemoveAt(i);
    return nullptr;
}

bool PLN_ELEM::DetachChildByKey(std::int32_t childType, std::uint16_t childId) {
    return RemoveChildByKey(childType, childId) == nullptr;
}

bool PLN_ELEM::DetachChildAt(int index) {
    return RemoveChildAt(index) == nullptr;
}

bool PLN_ELEM::DetachChild(PLN_ELEM* child) {
    return RemoveChild(child) == nullptr;
}

void PLN_ELEM::DeleteChildren() {
    // Each child leaves its entry and its parent before it goes, so that a
    // child removing itself on deletion finds nothing to shift.
    for (PLN_ELEM*& entry : children) {
        PLN_ELEM* child = entry;
        entry = nullptr;
        if (child != nullptr) {
            child->parent = nullptr;
            // Emptying the child first means that its destructor, which makes the same call, finds
            // nothing left.
            child->DeleteChildren();
            delete child;
        }
    }
    childCount = 0;
}

PLN_ELEM* PLN_ELEM::GetChild(int index) const {
    return index >= 1 && index <= childCount ? children[index - 1] : nullptr;
}

PLN_ELEM* PLN_ELEM::FindChild(std::int32_t childType, std::uint16_t childId) const {
    for (int i = 0; i < childCount; ++i)
        if (children[i] != nullptr && children[i]->type == childType && children[i]->id == childId)
            return children[i];
    return nullptr;
}

// Searches this element first and then each child's subtree in order, so of several matches the
// first in that order is returned. FindChild looks at the direct children only.
PLN_ELEM* PLN_ELEM::FindDescendant(std::int32_t wantedType, std::uint16_t wantedId) {
    if (type == wantedType && id == wantedId)
        return this;
    for (int i = 0; i < childCount; ++i) {
        if (children[i] == nullptr)
            continue;
        if (PLN_ELEM* found = children[i]->FindDescendant(wantedType, wantedId))
            return found;
    }
    return nullptr;
}

PLN_ELEM* PLN_ELEM::FirstChild() const {
    return childCount > 0 ? children[0] : nullptr;
}

PLN_ELEM* PLN_ELEM::NextChild(const PLN_ELEM* child) const {
    if (child == nullptr || childCount == 0)
        return nullptr;
    // The loop stops one short of the end, so the last child and an element that is not a child
    // both give null.
    for (int i = 0; i + 1 < childCount; ++i)
        if (children[i] == child)
            return children[i + 1];
    return nullptr;
}

// Scales the whole subtree and keeps each value within 5 to 1000; 30 times 1.5 gives 45. Repeated
// calls multiply, and a value that met a limit cannot be scaled back exactly.
void PLN_ELEM::ScaleHitPoints(float factor) {
    const float scaled = static_cast<float>(hitPoints) * factor;
    // The limits are tested in floats before the conversion, so a huge factor cannot overflow the
    // 16-bit field; the negated test below sends NaN to 5.
    if (scaled > 1000.0f)
        hitPoints = 1000;
    else if (!(scaled > 5.0f))
        hitPoints = 5;
    else
        hitPoints = static_cast<std::uint16_t>(FLIGHT::MaxOf(5L, std::lrintf(scaled)));
    for (PLN_ELEM* child : children)
        if (child != nullptr)
            child->ScaleHitPoints(factor);
}
