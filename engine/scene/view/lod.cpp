/*
 * Swaps an object's children by camera distance. Attach gives every level a marked child, Process
 * measures the distance each frame, ChooseLevel turns it into a level number and ShowLevel hides
 * or shows the children to match. Hiding uses the controller itself as the key in the hide sets,
 * so its marks stay apart from those of others. OnDetach lifts the marks and removes the children
 * that are not to be kept.
 */
#include "scene/view/lod.h"

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/base/fatal_error.h"
#include "core/maths/fast_math.h"
#include "core/runtime/exception.h"
#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "render/records/record_names.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"
#include "scene/view/world.h"

namespace {

WAKEUP<LODC::TYPE_REGISTRATOR, 0> lodcType;

// Counts living LODC objects, copies included: the first registers the console variables and the
// last removes them.
int liveCount = 0;

// SCENE::Visit skips the whole subtree of a hidden object, so objects with these render objects
// must themselves stay visible to go on being visited.
bool KeepsItsObject(const ROBJECT* robject) {
    if (!robject)
        return false;
    const CORE::STRING& type = robject->GetTypeName();
    return type == "RCAMERA" || type == "RSOUND";
}

// Adds or removes the key in the hide sets of the subtree's render objects
// (cameras and sounds excepted); answers whether the subtree holds a camera
// or a sound.
bool HideRenderObjects(OBJECT& object, bool hide, HIDE_KEY key) {
    bool keeps = KeepsItsObject(object.robject);
    if (object.robject && !keeps)
        object.robject->SetHiddenBy(hide, key);
    // The recursive call stands before keeps; the other way round, || would skip the remaining
    // children once a camera or sound was found.
    for (OBJECT* child : object.children) keeps = HideRenderObjects(*child, hide, key) || keeps;
    return keeps;
}

// A subtree without camera or sound is also hidden at its top object, which lets the scene skip it
// in one step. Showing removes the key from the top object in either case, so a mark set before a
// camera or sound was added does not remain.
void SetChildHidden(OBJECT& child, bool hide, HIDE_KEY key) {
    if (!HideRenderObjects(child, hide, key))
        child.SetHiddenBy(hide, key);
    else if (!hide)
        child.SetHiddenBy(false, key);
}

// Answers false and leaves out untouched when there is no current world or it has no camera.
bool CameraPosition(VECTOR3& out) {
    WORLD* world = WORLD::GetCurrent();
    MATRIX4 camera;
    if (!world || !world->GetCameraMatrix(camera))
        return false;
    out = VECTOR3{camera.m[3][0], camera.m[3][1], camera.m[3][2]};
    return true;
}

}  // namespace

float& LODC::Delta() {
    static float delta = 10.0f;
    return delta;
}

// The default lies outside -1..Count() - 1, so ChooseLevel ignores it until the console variable
// is set to a usable level.
int& LODC::AbsoluteLevel() {
    static int level = kNotChosen;
    return level;
}

int LODC::LiveCount() {
    return liveCount;
}

LODC::LODC() {
    if (liveCount++ == 0) {
        CONSOLE::RegisterVariable("lodc_delta", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&Delta()), 0, 0);
        CONSOLE::RegisterVariable("lodc_sabsolutelod", "",
                                  CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&AbsoluteLevel()), 0, 0);
    }
}

// Registers nothing, because other is alive and the variables therefore exist already. The copied
// child pointers still refer to the source's tree until Attach rebinds them.
LODC::LODC(const LODC& other) : OBJECTCONTROLLERQ<LODC>(other) {
    ++liveCount;
    currentLevel = other.currentLevel;
    frozen = other.frozen;
    levels = other.levels;
    keepOnDetach = other.keepOnDetach;
    forcedLevel = other.forcedLevel;
}

LODC::~LODC() {
    if (--liveCount == 0)
        CONSOLE::UnregisterVariables("lodc_*");
}

OBJECT* LoadLevelObject(const CORE::STRING& name) {
    const auto load = [](const CORE::STRING& path) {
        return LoadCorpus(ResolveRecordName("", path), OBJECT::RootName(), OBJECT::RootIntentionName());
    };
    try {
        return load(name);
    } catch (const CORE::Exception& first) {
        if (!CORE::GetBoolSetting("allowuc", 0))
            CORE::FatalError("%s\n", first.Describe().c_str());
        // The later of the two separators counts: "a/b\c" is retried as "c". With no separator
        // slash is -1 and the whole name is tried again.
        const int slash =
            name.ReverseFind('\\') > name.ReverseFind('/') ? name.ReverseFind('\\') : name.ReverseFind('/');
        try {
            return load(name.MidToEnd(slash + 1));
        } catch (const CORE::Exception& second) {
            CORE::FatalError("\"%s\" and \"%s\"\n", first.Describe().c_str(), second.Describe().c_str());
        }
    }
}

void LODC::LoadLevel(OBJECT& owner, int i) {
    LOD& level = levels[i];
    if (level.source) {
        level.child = owner.AddChild(*level.source);
    } else {
        OBJECT_HOLDER loaded(LoadLevelObject(level.name));
        level.child = owner.AddChild(*loaded);
    }
    // The marker lets Attach find this child again in a copied tree; index 0 carries number 1.
    level.child->SetRenderObject(new RLODDUMMY(i + 1));
}

void LODC::Attach(OBJECT& owner) {
    for (int i = levels.Count() - 1; i >= 0; --i) {
        LOD& level = levels[i];
        // A null child means the level was never loaded. Otherwise the pointer may belong to the
        // tree this controller was copied from, so it is looked up anew among the owner's children
        // by marker number.
        if (!level.child) {
            LoadLevel(owner, i);
            continue;
        }
        level.child = nullptr;
        for (OBJECT* child : owner.children) {
            const auto* marker = dynamic_cast<const RLODDUMMY*>(child->robject);
            if (marker && marker->level == i + 1)
                level.child = child;
        }
    }
    // ChooseLevel never returns this value, so the next unfrozen Process with a camera is sure to
    // call ShowLevel.
    currentLevel = kNotChosen;
    frozen = 0;
}

// Takes the highest level whose threshold the distance exceeds, or -1 when there is none, so
// distances should rise with the index. The current level's threshold is lowered by Delta() to
// stop flicker: with distances 50 and 100 and a delta of 10, a camera at 95 keeps level 1 if it is
// current but does not switch up from level 0.
int LODC::ChooseLevel(float distance) const {
    int n = -1;
    for (int i = levels.Count() - 1; i >= 0; --i) {
        const float threshold = i == currentLevel ? levels[i].distance - Delta() : levels[i].distance;
        if (distance > threshold) {
            n = i;
            break;
        }
    }
    if (forcedLevel >= -1 && forcedLevel < levels.Count())
        n = forcedLevel;
    // Applied last, so the console's level wins over forcedLevel; -1 forces the owner's own
    // children.
    if (AbsoluteLevel() >= -1 && AbsoluteLevel() < levels.Count())
        n = AbsoluteLevel();
    return n;
}

bool LODC::IsLevelChild(const OBJECT* child) const {
    for (const LOD& level : levels)
        if (level.child == child)
            return true;
    return false;
}

// Hides every child first and then shows the chosen ones, so the result does not depend on the
// previous level. n must be below levels.Count(); a level without a child shows nothing.
void LODC::ShowLevel(OBJECT& owner, int n) {
    for (OBJECT* child : owner.children) SetChildHidden(*child, true, this);
    currentLevel = n;
    if (n >= 0) {
        if (levels[n].child)
            SetChildHidden(*levels[n].child, false, this);
        return;
    }
    for (OBJECT* child : owner.children)
        if (!IsLevelChild(child))
            SetChildHidden(*child, false, this);
}

// Answers 1 in every case, since SCENE::Visit removes a controller that answers 0. It runs before
// the owner's children are visited, so a new level shows in the same frame.
int LODC::Process(OBJECT& owner) {
    if (frozen)
        return 1;
    VECTOR3 eye;
    if (!CameraPosition(eye))
        return 1;  // no camera this frame: the level stays
    MATRIX4 world;
    owner.GetWorldMatrix(world);
    const float dx = world.m[3][0] - eye.x, dy = world.m[3][1] - eye.y, dz = world.m[3][2] - eye.z;
    const int n = ChooseLevel(FastSqrt(dx * dx + dy * dy + dz * dz));
    if (n != currentLevel)
        ShowLevel(owner, n);
    return 1;
}

// keepOnDetach of -1 leaves the tree as it is, 0 removes the level children, and n from 1 up keeps
// only the child of level n, removing even the owner's own children.
void LODC::OnDetach(OBJECT& owner) {
    if (keepOnDetach == -1)
        return;
    for (OBJECT* child : owner.children) SetChildHidden(*child, false, this);
    currentLevel = kNotChosen;
    if (keepOnDetach == 0) {
        for (const LOD& level : levels)
            if (level.child)
                owner.RemoveChild(level.child);
    } else {
        OBJECT* kept = keepOnDetach <= levels.Count() ? levels[keepOnDetach - 1].child : nullptr;
        // Collected first because RemoveChild changes the list being walked.
        CORE::ARRAY<OBJECT*> doomed;
        for (OBJECT* child : owner.children)
            if (child != kept)
                doomed.Add(child);
        for (OBJECT* child : doomed) owner.RemoveChild(child);
    }
    levels.Clear();
}

// The number is padded to two places, so level 3 is named "$LOD 3$".
RLODDUMMY::RLODDUMMY(int levelNumber)
    : ROBJECT(CORE::STRING().Format("$LOD%2d$", levelNumber)), level(levelNumber) {}

ROBJECT* RLODDUMMY::Clone() const {
    return new RLODDUMMY(*this);
}

const CORE::STRING& RLODDUMMY::GetTypeName() const {
    static const CORE::STRING name("RLODDUMMY");
    return name;
}
