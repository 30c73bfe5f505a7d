/*
 * Queues damage on armour and settles it in Process, searches object trees for destructibles and
 * builds armour from its keyword file. AddHit leaves the amount alone, so it changes only at the
 * owner's next Process. Process returns 1 whatever the amount, so reaching 0 triggers nothing
 * here.
 */
#include "worldfx/destructible.h"

#include "core/maths/random15.h"
#include "core/runtime/wakeup.h"
#include "scene/objects/scene_object.h"
#include "worldfx/keyword_controller_factory.h"

ARMOR::ARMOR(float amount, float variation) {
    const float u = RandomSigned();
    // With amount 200, variation 10 and u = 0.5 both values become 210.
    amount_ = maximum_ = amount * (1.0f + u * variation * 0.01f);
}

DESTRUCTIBLE::HIT ARMOR::AddHit(const HIT& hit) {
    hits_.Add(hit);
    return hit;
}

int ARMOR::Process(OBJECT&) {
    if (hits_.IsEmpty())
        return 1;
    // Damage and repair are summed before clamping, so their order does not matter: at 10 of 10,
    // hits of 15 and -8 leave 3, while clamping after each hit would leave 8 or 0.
    float damage = 0;
    for (const HIT& hit : hits_) damage += hit.damage;
    amount_ -= damage;
    hits_.Clear();
    if (amount_ < 0.00001f)
        amount_ = 0;
    if (amount_ > maximum_)
        amount_ = maximum_;
    return 1;
}

OBJECT_CONTROLLER* ARMOR::Clone() const {
    // The copy constructor keeps the drawn amount, the maximum and the queued hits; only the
    // attachment is reset.
    auto* copy = new ARMOR(*this);
    copy->attached = 0;
    return copy;
}

const CORE::STRING& ARMOR::GetTypeName() const {
    static const CORE::STRING name(kTypeName);
    return name;
}

void CollectDestructibles(OBJECT& object, bool subtree, CORE::ARRAY<DESTRUCTIBLE*>& out) {
    const int id = DESTRUCTIBLE::TYPE_REGISTER();
    // The cast relies on the id being answered by DESTRUCTIBLE and its subclasses alone.
    for (OBJECT_CONTROLLER* controller : object.controllers)
        if (controller && controller->GetTypeId() == id)
            out.Add(static_cast<DESTRUCTIBLE*>(controller));
    if (subtree)
        for (OBJECT* child : object.children) CollectDestructibles(*child, true, out);
}

namespace REGISTRY {

// "C_ARMOR": Amount (required) and Var (per cent, default 0).
class ARMOR_FACTORY : public KEYWORD_CONTROLLER_FACTORY {
public:
    CORE::STRING GetClassName() const override { return "C_ARMOR"; }

protected:
    void Begin() override {
        amount_ = 0;
        variation_ = 0;
        // Tells a missing Amount from one given as 0.
        hasAmount_ = 0;
    }
    int Take(const char* token, FARSH_LOAD::LINE& line) override {
        if (FARSH_LOAD::ReadValue("Amount", token, line, amount_)) {
            hasAmount_ = 1;
            return 1;
        }
        return FARSH_LOAD::ReadValue("Var", token, line, variation_);
    }
    OBJECT_CONTROLLER* End() override {
        if (!hasAmount_)
            RaiseMissingKey("Amount");
        return new ARMOR(amount_, variation_);
    }

private:
    float amount_ = 0;
    float variation_ = 0;
    int hasAmount_ = 0;
};

}  // namespace REGISTRY

namespace {
WAKEUP<DESTRUCTIBLE::TYPE_REGISTRATOR, 0> destructibleType;
WAKEUP<REGISTRY::ARMOR_FACTORY, 0> armorFactory;
}  // namespace
