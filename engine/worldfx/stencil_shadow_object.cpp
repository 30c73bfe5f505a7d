/*
 * Keeps a program-wide linked list of shadow casters and the controller that enters its own model
 * there. Attaching places the model at the owner's matrix and lists it. Each step then runs the
 * model's controllers, places it again and copies the radius factor into the entry, and detaching
 * unlinks and destroys the entry. The list holds a plain pointer to the model, so an entry has to
 * be removed before its model is destroyed. The factory at the end makes the controller from the
 * parameters Name and RadiusCoef.
 */
#include "worldfx/stencil_shadow_object.h"

#include "console/output/performance_counters.h"
#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "scene/controllers/farsh_factory.h"
#include "scene/records/corpus_loader.h"

namespace {

// The head of the shadow list; the entries still listed at shut-down are
// destroyed with it.
struct SHADOW_LIST {
    SHADOW_LIST() = default;
    SHADOW_LIST(const SHADOW_LIST&) = delete;
    SHADOW_LIST& operator=(const SHADOW_LIST&) = delete;
    ~SHADOW_LIST() {
        while (head != nullptr) {
            // Read before the delete, which frees the node that holds the link.
            SHADOW_OBJECT* next = head->next;
            delete head;
            head = next;
        }
    }
    SHADOW_OBJECT* head = nullptr;
};

SHADOW_LIST& ShadowList() {
    // Built at the first call, so the list is ready whatever the order in which global objects are
    // constructed.
    static SHADOW_LIST list;
    return list;
}

OBJECT_HOLDER LoadModel(const CORE::STRING& fileName) {
    try {
        return OBJECT_HOLDER(LoadCorpus(fileName, OBJECT::RootName(), OBJECT::RootIntentionName()));
    } catch (const CORE::Exception& error) {
        // A shadow is not needed: its owner is drawn without one.
        DebugLogPrintf(nullptr, "Warning: the shadow %s is left out: %s\n", fileName.c_str(),
                       error.Message().c_str());
        // With an empty holder Attach and RebuildVolumes return at once, and Process answers 1
        // without doing anything.
        return OBJECT_HOLDER();
    }
}

}  // namespace

SHADOW_OBJECT* GetShadowObjects() {
    return ShadowList().head;
}

SHADOW_OBJECT* AddShadowObject(OBJECT* model) {
    auto* entry = new SHADOW_OBJECT();
    entry->model = model;
    entry->volumes = BuildObject666(*model);
    // Stays at 1 until the controller's next Process copies its own factor in; this also applies
    // after RebuildVolumes.
    entry->radiusCoef = 1.0f;
    entry->next = ShadowList().head;
    ShadowList().head = entry;
    return entry;
}

void RemoveShadowObject(SHADOW_OBJECT* entry) {
    if (entry == nullptr)
        return;
    // The walk holds the address of the pointer that leads to each entry, first head and then each
    // next field, so removing the first entry needs no special case.
    for (SHADOW_OBJECT** link = &ShadowList().head; *link != nullptr; link = &(*link)->next) {
        if (*link == entry) {
            *link = entry->next;
            break;
        }
    }
    delete entry;
}

// ---- STENCIL_SHADOW_OBJECT ----------------------------------------------------

STENCIL_SHADOW_OBJECT::STENCIL_SHADOW_OBJECT(const CORE::STRING& fileName, float coefficient)
    : STENCIL_SHADOW_OBJECT(LoadModel(fileName), coefficient) {}

STENCIL_SHADOW_OBJECT::STENCIL_SHADOW_OBJECT(OBJECT_HOLDER model, float coefficient)
    : radiusCoef(coefficient), model_(std::move(model)) {}

// entry_ is left out here and keeps its null: a copied pointer would make two controllers delete
// the same entry.
STENCIL_SHADOW_OBJECT::STENCIL_SHADOW_OBJECT(const STENCIL_SHADOW_OBJECT& other)
    : OBJECTCONTROLLERQ<STENCIL_SHADOW_OBJECT>(other),
      radiusCoef(other.radiusCoef),
      model_(other.model_ ? NewSceneObject(*other.model_) : nullptr) {}

STENCIL_SHADOW_OBJECT::~STENCIL_SHADOW_OBJECT() = default;

// Uses model_ without a test; Attach and Process return before the call when the holder is empty.
void STENCIL_SHADOW_OBJECT::Place(const OBJECT& owner) {
    model_->SetLocalMatrix(owner.localMatrix);
    model_->worldCached = 0;
}

void STENCIL_SHADOW_OBJECT::Attach(OBJECT& owner) {
    if (!model_)
        return;
    Place(owner);
    entry_ = AddShadowObject(model_.get());
}

int STENCIL_SHADOW_OBJECT::Process(OBJECT& owner) {
    if (!model_)
        return 1;
    CONSOLE::PERF_SCOPE whole(CONSOLE::GetPerfCounter(CONSOLE::PERF_SCENE_PC_SSO));
    {
        CONSOLE::PERF_SCOPE step(CONSOLE::GetPerfCounter(CONSOLE::PERF_SCENE_PC_SSO_IN_PC));
        model_->ProcessControllers();
    }
    // Comes after the model's controllers, so the owner's matrix replaces whatever they did to the
    // root's local matrix.
    Place(owner);
    if (entry_ != nullptr)
        entry_->radiusCoef = radiusCoef;
    return 1;
}

void STENCIL_SHADOW_OBJECT::OnDetach(OBJECT&) {
    RemoveShadowObject(entry_);
    // Keeps a later Process or a second detach from touching the deleted entry.
    entry_ = nullptr;
}

void STENCIL_SHADOW_OBJECT::RebuildVolumes() {
    if (!model_)
        return;
    // The old entry goes first because entry_ is overwritten next. Left listed, it would be drawn
    // beside the new one with its outdated volumes. Pointers taken earlier from GetEntry end here.
    RemoveShadowObject(entry_);
    entry_ = AddShadowObject(model_.get());
}

// ---- the factory ----------------------------------------------------------------

namespace REGISTRY {

class STENCIL_SHADOW_OBJECT_FACTORY : public FARSH_CONTROLLER_FACTORY {
public:
    STENCIL_SHADOW_OBJECT_FACTORY() {
        DeclareParameter("Name", name_);
        DeclareParameter("RadiusCoef", radiusCoef_);
    }
    CORE::STRING GetClassName() const override { return STENCIL_SHADOW_OBJECT::kTypeName; }
    void SetDefaults() override {
        name_ = CORE::STRING();
        radiusCoef_ = 1.0f;
    }
    OBJECT_CONTROLLER* CreateController() override { return new STENCIL_SHADOW_OBJECT(name_, radiusCoef_); }

private:
    CORE::STRING name_;
    float radiusCoef_ = 1.0f;
};

}  // namespace REGISTRY

namespace {
WAKEUP<REGISTRY::STENCIL_SHADOW_OBJECT_FACTORY, 0> stencilShadowObjectFactory;
WAKEUP<STENCIL_SHADOW_OBJECT::TYPE_REGISTRATOR, 0> stencilShadowObjectType;
}  // namespace
