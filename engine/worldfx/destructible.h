#pragma once

// Damage of scene objects. A destructible controller sits on an object and
// takes hits (an explosion's shell, a lightning strike); the armour queues
// them and subtracts their damage from its amount once per frame. Every
// destructible answers the DESTRUCTIBLE type id, so one search finds them all.

#include "core/containers/array.h"
#include "core/maths/vector.h"
#include "core/runtime/controller.h"

class DESTRUCTIBLE : public OBJECTCONTROLLERQ<DESTRUCTIBLE> {
public:
    static constexpr const char kClassName[] = "DESTRUCTIBLE";
    static constexpr const char kTypeName[] = "C_DESTRUCTIBLE";

    // One hit, copied by value; negative damage repairs.
    struct HIT {
        float damage = 0;
        VECTOR3 position{0, 0, 0};  // the explosion's centre or the struck point
        float extra = 0;
        unsigned char flag = 0;
    };

    int Process(OBJECT&) override { return 1; }
    // The plain destructible keeps nothing.
    virtual HIT AddHit(const HIT& hit) { return hit; }
};

// The armour: Amount +- Var per cent, drawn once; hits queue until Process.
class ARMOR : public DESTRUCTIBLE {
public:
    static constexpr const char kTypeName[] = "C_DESTRUCTIBLE_ARMOR";

    // amount = maximum = amount x (1 + u x variation x 0.01), u in [-1, 1]
    // from the program's 15-bit generator.
    ARMOR(float amount, float variation);

    HIT AddHit(const HIT& hit) override;
    // Subtracts the queued damage; 0 <= amount <= maximum afterwards.
    int Process(OBJECT& owner) override;
    OBJECT_CONTROLLER* Clone() const override;
    const CORE::STRING& GetTypeName() const override;

    float Amount() const { return amount_; }
    float Maximum() const { return maximum_; }
    int QueuedHits() const { return hits_.Count(); }

private:
    CORE::ARRAY<HIT> hits_;
    float amount_ = 0;
    float maximum_ = 0;
};

// The destructibles among the controllers of the object (and, with subtree,
// of all its descendants), appended in list order.
void CollectDestructibles(OBJECT& object, bool subtree, CORE::ARRAY<DESTRUCTIBLE*>& out);
