#include "planes/core/plane.h"
#include "defs/cost_table.h"
#include "planes/weapons/plane_air_targets.h"

#include <string>

#include "ai/framework/task.h"
#include "base/interfaces.h"
#include "defs/game_def.h"
#include "files/fatal_report.h"
#include "flight/elements/element_arena.h"
#include "planes/core/plane_ground_filing.h"
#include "planes/core/plane_group.h"
#include "planes/core/plane_gun_target.h"
#include "planes/core/plane_scene.h"
#include "planes/core/plane_type_list.h"
#include "planes/crew/parachutist.h"
#include "planes/crew/plane_pilot.h"
#include "planes/drawing/plane_draw_controller.h"
#include "planes/drawing/plane_draw_source.h"
#include "planes/weapons/gun_manager.h"
#include "planes/weapons/plane_gunners.h"
#include "platform/system/block_pool.h"
#include "scene/meshes/texture_frames.h"
#include "scene/tracks/object_animation.h"
#include "scene/view/lod.h"
#include "world/objects/object_models.h"
#include "worldfx/stencil_shadow_object.h"

PLANE_SCENE::~PLANE_SCENE() = default;

int& PLANES::ArmingScreenShown() {
    static int shown = 0;
    return shown;
}

namespace PLANES {
namespace {

constexpr float kViewScaleStep = 0.003125f;
constexpr int kGroundCgHeight = 476;  // the data's centre-of-gravity height on the ground

const PLN_INFO& TypeOf(const PLANE_TYPE_TABLE& types, int typeId) {
    const PLN_INFO* info = types.GetPlaneTypeInfo(typeId);
    if (info == nullptr)
        GAME::FatalError("Unknown plane type %d!", typeId);
    return *info;
}

// The model with the shared reflection picture on its shiny materials.
OBJECT* LoadPlaneModel(const char* name) {
    const MODEL_LOAD_SCOPE scope(INTERFACE_OBJECT::kReloadCategory);
    OBJECT_MODELS& models = OBJECT_MODELS::Current();
    OBJECT* model = models.Load(name, INTERFACE_OBJECT::kReloadCategory);
    if (model != nullptr)
        models.ApplyReflections(*model);
    return model;
}

// Never destroyed: planes may outlive any static; its regions go back to
// the system whenever no plane is live.
platform::BLOCK_POOL& PlanePool() {
    static platform::BLOCK_POOL* pool = new platform::BLOCK_POOL(sizeof(PLANE));
    return *pool;
}

}  // namespace

void* PLANE::operator new(std::size_t size) {
    return PlanePool().New(size);
}

void PLANE::operator delete(void* block) noexcept {
    PlanePool().Delete(block);
}

PLANE::PLANE(PLANE_TYPE_TABLE& types, int typeId, bool human, bool remote, int country)
    : GAME_OBJECT(LoadPlaneModel(TypeOf(types, typeId).record.modelName),
                  TypeOf(types, typeId).record.modelName, TypeOf(types, typeId).record.secondModelName,
                  kObjectFlags, kNetworkClass),
      AI::REGULABLE<PLANE>(*this),
      typeInfo_(&TypeOf(types, typeId)),
      human_(human),
      pilot_(&DummyPilot()) {
    if (remote)
        SetRemote(true);
    if (!Setup(&typeInfo_->physData))
        GAME::FatalError("Invalid physics data:%s (%s)", typeInfo_->key.c_str(), GetErrorText().c_str());
    SetupFromGameDefinition(CurrentGameDef());
    {
        const FLIGHT::ARENA_SCOPE arena(ElementArena());
        guns_ = std::make_unique<GUN_MANAGER>(*this);
    }
    guns_->Build();
    BuildGunners();
    gunners_->SendOwnerEvent(kGunsGone);
    const PLANE_TYPE_RECORD& record = typeInfo_->record;
    SetSide(country == -1 ? record.country : country);

    // "Display(n)": n runs 0 .. 99, then from 1 again.
    int& counter = types.NameCounter(typeInfo_->ListIndex());
    SetName(std::string(record.displayName) + "(" + std::to_string(counter) + ")");
    if (++counter >= 100)
        counter = 1;

    minViewScale_ = kViewScaleStep * (planeClass > 1 ? 3.0f : 2.0f);
    drawSource_ = MakePlaneDrawSource(*this);
    DressModel();
    lowHeightMargin_ = typeInfo_->physData.Float(kGroundCgHeight);
    // The gunners answer to the computer unless the definition hands every
    // plane's gunners to its crew, or lets the player take his own.
    gunOwnerMode_ = 1;
    if (const GAME_DEF* definition = CurrentGameDef(); definition != nullptr) {
        const int clutch = definition->bomberGunnerClutch;
        if (clutch == 2 || (clutch == 1 && human_ && GAME::Use<PLANE_SCENE>().ManualGunners()))
            SetGunOwnerMode(0);
    }
}

void PLANE::SetSide(int side) {
    GAME_OBJECT::SetSide(side);
    ShowCampMarkings();
}

// A loaded model's paint would run through the camps' frames on its frame
// clock: camp 0's frame is held in the textures the model shares, so the
// planes of camp 0 keep sharing their meshes; another camp's frame is
// switched in the model's own copies.
void PLANE::ShowCampMarkings() {
    constexpr int kCamps = 5;
    const int camp = Side() >= 0 && Side() < kCamps ? Side() : 0;
    if (Model() == nullptr || camp == markingsShown_)
        return;
    if (camp == 0 && markingsShown_ == kMarkingsRunning)
        SCENE_TEXTURES::HoldSharedTextureFrames(*Model(), "*_skin.ifl*", 0);
    else
        SCENE_TEXTURES::SetTextureFrames(*Model(), "*_skin.ifl*", camp);
    markingsShown_ = camp;
}

// The loaded model's controllers: full detail in the arming preview and
// without a world, the shadow at higher plane detail, the draw controller.
void PLANE::DressModel() {
    OBJECT* model = Model();
    if (model == nullptr)
        return;
    PLANE_SCENE& scene = GAME::Use<PLANE_SCENE>();
    const bool preview = scene.ArmingPreviewShown();
    const bool world = scene.WorldLoaded();
    if (preview || !world)
        model->RemoveControllers(LODC::kTypeName);
    shadow_ = nullptr;
    shadowAnimations_.clear();
    const PLANE_TYPE_RECORD& record = typeInfo_->record;
    if (scene.PlaneDetail() > 1 && record.shadowName != nullptr && !preview && world)
        AttachShadow(STENCIL_SHADOW_OBJECT(CORE::STRING(record.shadowName), 1.0f));
    model->controllers.AddAttached(PLANE_DRAW_CNTRL(drawSource_.get()), false, *model);
    ShowCampMarkings();
}

// A cut or broken-up model (or one a wreck took) is loaded afresh where
// the old one stood, with its controllers, so the next flight starts whole.
void PLANE::RestoreModel() {
    if (!modelCut_ && Model() != nullptr)
        return;
    const MATRIX4 place = Model() != nullptr ? Model()->localMatrix : MATRIX4::Identity;
    shadow_ = nullptr;
    shadowAnimations_.clear();
    ReloadModel();
    markingsShown_ = kMarkingsRunning;
    if (Model() != nullptr)
        Model()->SetLocalMatrix(place);
    NoteMoved(*this);
    DressModel();
    modelCut_ = false;
}

PLANE::~PLANE() {
    gunTarget_.reset();  // its watchers told while the plane is whole
    if (PLNGROUP* group = PLNGROUP::GroupOf(*this))
        group->RemoveMember(*this);
    // Its computer units' tasks end with it.
    AI::UNITI::PushTaskOfKind(AI::kTaskKindNone, nullptr);
    LeaveWorld();
    Parachutists().ForgetPlane(*this);
    shadow_ = nullptr;
    shadowAnimations_.clear();
}

void PLANE::AttachShadow(const STENCIL_SHADOW_OBJECT& shadow) {
    OBJECT* model = Model();
    if (model == nullptr)
        return;
    if (shadow_ != nullptr) {
        shadow_ = nullptr;
        model->RemoveControllers(STENCIL_SHADOW_OBJECT::kTypeName);
    }
    if (auto* node = model->controllers.AddAttached(shadow, false, *model))
        shadow_ = node->value;
    CollectShadowAnimations();
}

void PLANE::CollectShadowAnimations() {
    shadowAnimations_.clear();
    shadowGearPose_ = -1.0f;
    auto* shadow = dynamic_cast<STENCIL_SHADOW_OBJECT*>(shadow_);
    OBJECT* model = shadow != nullptr ? shadow->GetModel() : nullptr;
    if (model == nullptr)
        return;
    OBJECT::CONTROLLERS found;
    model->CollectControllers("*", found);
    for (OBJECT_CONTROLLER* controller : found) {
        auto* animation = dynamic_cast<OBJECT_ANIMATION*>(controller);
        if (animation == nullptr)
            continue;
        animation->SetEnabled(1);
        animation->SetKeepAlive(1);
        animation->SetTime(animation->GetStartTime());
        shadowAnimations_.push_back(animation);
    }
}

void PLANE::PoseShadowGear() {
    if (shadowAnimations_.empty())
        return;
    const float gear = GetGearPosition();
    if (gear == shadowGearPose_ && gearMotion == 0)
        return;
    shadowGearPose_ = gear;
    const double up = 1.0 - static_cast<double>(gear);
    for (OBJECT_ANIMATION* animation : shadowAnimations_) {
        const double start = animation->GetStartTime(), end = animation->GetEndTime();
        animation->SetTime(start + (end - start) * up);
    }
}

PLANE_DRAW_CNTRL* PLANE::DrawController() const {
    OBJECT* model = Model();
    if (model == nullptr)
        return nullptr;
    OBJECT::CONTROLLERS found;
    model->CollectControllers(PLANE_DRAW_CNTRL::kTypeName, found);
    return found.IsEmpty() ? nullptr : static_cast<PLANE_DRAW_CNTRL*>(found[0]);
}

const PLANE_TYPE_RECORD& PLANE::TypeRecord() const {
    return typeInfo_->record;
}

int PLANE::GetTypeIndex() const {
    return typeInfo_->record.networkCode;
}

int PLANE::GetCost() const {
    return ServerCostOr(GetTypeIndex(), TypeRecord().cost);
}

VECTOR3 PLANE::GetDirection() const {
    if (Model() == nullptr)
        return VECTOR3{0, 1, 0};
    const MATRIX4& m = Model()->localMatrix;
    return VECTOR3{m.m[1][0], m.m[1][1], m.m[1][2]};
}

VECTOR3 PLANE::GetPosition() const {
    // A plane whose model went to its wreck is still where its flight model is.
    if (Model() == nullptr)
        return VECTOR3{static_cast<float>(worldPosition[0]), static_cast<float>(worldPosition[2]),
                       static_cast<float>(worldPosition[1])};
    const MATRIX4& m = Model()->localMatrix;
    return VECTOR3{m.m[3][0], m.m[3][1], m.m[3][2]};
}

void PLANE::SetPosition(const VECTOR3& position) {
    for (OBJECT* model : {Model(), AttachedModel()}) {
        if (model == nullptr)
            continue;
        MATRIX4 local = model->localMatrix;
        local.m[3][0] = position.x;
        local.m[3][1] = position.y;
        local.m[3][2] = position.z;
        model->SetLocalMatrix(local);
    }
    NoteMoved(*this);
}

}  // namespace PLANES
