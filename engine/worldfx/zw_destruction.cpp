/*
 * Turns a strike on a structure into damage: a whole group is swapped for its breakable model, and
 * single pieces lose armour or give way to a bomb or wreck. ZwApplyDamage is the way in and tries
 * an existing piece first and replacing the group last. Under a root with a path controller,
 * changes to the tree are queued in the ZW_HELPER on that root, whose Process applies them
 * together and keeps the collision data in step. Hidden originals and added models carry respawn
 * controllers, through which the zw2_respawn command undoes the swap.
 */
#include "worldfx/zw_destruction.h"

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/base/engine_clock.h"
#include "core/runtime/wakeup.h"
#include "scene/objects/dummy_object.h"
#include "scene/particles/particle_render_object.h"
#include "scene/view/intersect_controller.h"
#include "scene/view/scene.h"
#include "worldfx/dens_bomb.h"
#include "worldfx/destruction_models.h"
#include "worldfx/keyword_controller_factory.h"
#include "worldfx/object_parameters.h"

// Static for the whole run: nothing here sets it back to 0, so the first-strike rule holds once
// per program, not once per structure.
int& ZwDestructionSeen() {
    static int seen = 0;
    return seen;
}

CORE::STRING ZwFileName(const CORE::STRING& prefix, const CORE::STRING& item) {
    return item.Find('\\') >= 0 ? item : prefix + item;
}

namespace {

// ZW_GROUP of a group: a dummy group keeps it on its first child.
const CORE::STRING* GroupParameter(OBJECT& group) {
    OBJECT* holder = &group;
    if (dynamic_cast<RDUMMY*>(group.robject)) {
        if (group.children.IsEmpty())
            return nullptr;
        holder = group.children.First()->value;
    }
    return FindObjectParameter(*holder, "ZW_GROUP");
}

// The file of the group's breakable version, empty without one.
CORE::STRING GroupFile(OBJECT& group, const CORE::STRING& path) {
    const CORE::STRING* value = GroupParameter(group);
    if (!value)
        return CORE::STRING();
    const CORE::ARRAY<CORE::STRING> items = SplitParameterList(*value);
    return items.IsEmpty() ? CORE::STRING() : ZwFileName(path, items[0]);
}

void RemoveMatching(OBJECT& owner, const char* pattern) {
    for (auto* node = owner.controllers.First(); node;) {
        // Taken before Remove, after which the node can no longer be asked for its successor.
        auto* next = node->Next();
        if (CORE::MatchWildcard(pattern, node->value->GetTypeName().c_str()))
            owner.controllers.Remove(node, owner);
        node = next;
    }
}

int CountMatching(OBJECT& owner, const char* pattern, OBJECT_CONTROLLER** first) {
    int count = 0;
    for (OBJECT_CONTROLLER* controller : owner.controllers)
        if (CORE::MatchWildcard(pattern, controller->GetTypeName().c_str())) {
            if (count++ == 0 && first)
                *first = controller;
        }
    return count;
}

}  // namespace

// ---- C_ZW_PATH ----

void ZW_PATH_CONTROLLER::Attach(OBJECT& owner) {
    // An owner with a parent is not a structure's root and is passed over. For a root, each
    // group's file is loaded and the model dropped again, so what stays is what the loader itself
    // keeps.
    if (owner.parent)
        return;
    for (OBJECT* group : owner.children) {
        const CORE::STRING file = GroupFile(*group, path);
        if (file.IsEmpty())
            continue;
        DeleteSceneObject(TryLoadDataModel(file));
    }
}

// ---- C_ZW_HELPER ----

ZW_HELPER::ZW_HELPER(const ZW_HELPER& other)
    : OBJECTCONTROLLERQ<ZW_HELPER>(other),
      intersect(other.intersect),
      removals(other.removals),
      intersectUpdates(other.intersectUpdates),
      refreshIntersect(other.refreshIntersect),
      rebuildIntersect(other.rebuildIntersect) {}

// The helper owns the sources still in its queue. The copy constructor leaves addParents and
// addSources out, since a copy holding the same pointers would delete them a second time.
ZW_HELPER::~ZW_HELPER() {
    for (OBJECT* source : addSources) DeleteSceneObject(source);
}

void ZW_HELPER::Attach(OBJECT& owner) {
    OBJECT_CONTROLLER* found = nullptr;
    // Exactly one collision controller is taken over; with none or several the helper stays out of
    // collision and Process skips that part. Assign must come before RemoveMatching, because found
    // points into the list being cleaned.
    if (CountMatching(owner, "C_INTERSECT", &found) == 1)
        intersect.Assign(*found);
    else
        intersect.Reset();
    if (!intersect)
        return;
    RemoveMatching(owner, "C_INTERSECT");
    try {
        owner.controllers.AddAttached(INTERSECT_CONTROLLER(owner, 20.0f), false, owner);
    } catch (const CORE::Exception&) {
        // If the new controller cannot be built, the one just removed goes back, so the root is
        // not left without collision.
        owner.controllers.AddAttached(*intersect, false, owner);
    }
}

ZW_HELPER* ZW_HELPER::Find(OBJECT& root) {
    return FindZwController<ZW_HELPER>(root);
}

// Takes ownership of source either way: the queue keeps it until Process, or it is deleted at once
// when the root has no helper. The parent is borrowed and must live until then. The two arrays are
// matched by index, so both must grow together.
void ZW_HELPER::QueueAddChild(OBJECT& root, OBJECT* parent, OBJECT* source) {
    if (ZW_HELPER* helper = Find(root)) {
        helper->addParents.Add(parent);
        helper->addSources.Add(source);
    } else {
        DeleteSceneObject(source);
    }
}

// Without a helper the request is dropped. The pointer is borrowed, so the object must still exist
// at the next Process.
void ZW_HELPER::QueueRemove(OBJECT& root, OBJECT* object) {
    if (ZW_HELPER* helper = Find(root))
        helper->removals.Add(object);
}

void ZW_HELPER::QueueIntersectUpdate(OBJECT& root, OBJECT* object) {
    if (ZW_HELPER* helper = Find(root))
        helper->intersectUpdates.Add(object);
}

void ZW_HELPER::RequestIntersectRebuild(OBJECT& root) {
    if (ZW_HELPER* helper = Find(root))
        helper->rebuildIntersect = 1;
}

void ZW_HELPER::RequestIntersectRefresh(OBJECT& root) {
    if (ZW_HELPER* helper = Find(root))
        helper->refreshIntersect = 1;
}

int ZW_HELPER::Process(OBJECT& owner) {
    // The order matters: children are added first so that a rebuild sees them, collision is
    // brought up to date next, and objects leave the tree after their triangles, as those calls
    // still need them. The sources are deleted last; what AddChild put into the tree lives on
    // without them.
    for (int i = addSources.Count() - 1; i >= 0; --i) addParents[i]->AddChild(*addSources[i]);
    if (intersect) {
        auto* own = FindZwController<INTERSECT_CONTROLLER>(owner);
        // A rebuild puts the saved original controller back and covers a pending refresh. An
        // addition or a refresh rebuilds the current one, and when none of these is due, just the
        // triangles of the queued objects are taken out.
        if (rebuildIntersect) {
            RemoveMatching(owner, "C_INTERSECT");
            owner.controllers.AddAttached(*intersect, false, owner);
            rebuildIntersect = refreshIntersect = 0;
        } else if (!addSources.IsEmpty() || refreshIntersect) {
            if (own) {
                try {
                    own->Rebuild(owner, 5.0f);
                } catch (const CORE::Exception&) {
                }
            }
            refreshIntersect = 0;
        } else if (own) {
            for (int i = removals.Count() - 1; i >= 0; --i) own->RemoveObjectTriangles(*removals[i]);
            for (int i = intersectUpdates.Count() - 1; i >= 0; --i)
                own->RemoveObjectTriangles(*intersectUpdates[i]);
        }
    }
    for (int i = removals.Count() - 1; i >= 0; --i)
        if (OBJECT* parent = removals[i]->parent)
            parent->RemoveChild(removals[i]);
    for (int i = addSources.Count() - 1; i >= 0; --i) DeleteSceneObject(addSources[i]);
    addParents.Clear();
    addSources.Clear();
    removals.Clear();
    intersectUpdates.Clear();
    return 1;
}

// ---- C_ZW2_RESPAWN ----

namespace {

int& RespawnCount() {
    static int count = 0;
    return count;
}

void RespawnCommand() {
    ZW2_RESPAWN_EVENT event;
    subscriber2<ZW2_RESPAWN_EVENT>::Send(event);
}

// Counts every living respawn controller, temporaries and copies included. The command is
// registered on the step from 0 to 1 and taken out on the step back to 0, so it exists just while
// there is a controller to answer it.
void CountRespawn(int change) {
    const int before = RespawnCount();
    RespawnCount() += change;
    if (before == 0 && RespawnCount() == 1)
        CONSOLE::RegisterVariable("zw2_respawn", "", CONSOLE::CALL_WRAPPER0(&RespawnCommand));
    else if (before > 0 && RespawnCount() == 0)
        CONSOLE::UnregisterVariables("zw2_*");
}

}  // namespace

ZW2_RESPAWN_CONTROLLER::ZW2_RESPAWN_CONTROLLER(int replacement) : isReplacement(replacement) {
    CountRespawn(1);
}

ZW2_RESPAWN_CONTROLLER::ZW2_RESPAWN_CONTROLLER(const ZW2_RESPAWN_CONTROLLER& other)
    : OBJECTCONTROLLERQ<ZW2_RESPAWN_CONTROLLER>(other),
      subscriber2<ZW2_RESPAWN_EVENT>(other),
      isReplacement(other.isReplacement),
      respawnRequested(other.respawnRequested) {
    // A copy must count itself as well, since its destructor subtracts one like that of any other.
    CountRespawn(1);
}

ZW2_RESPAWN_CONTROLLER::~ZW2_RESPAWN_CONTROLLER() {
    CountRespawn(-1);
}

int ZW2_RESPAWN_CONTROLLER::Process(OBJECT& object) {
    if (!respawnRequested)
        return 1;
    OBJECT& root = *object.GetRoot();
    // An original is shown again and collision rebuilt. A replacement is queued for removal,
    // because its own controller is still running here; without a parent it goes through the
    // scene's queue. The result 1 keeps the controller waiting, 0 says it is done.
    if (!isReplacement) {
        object.SetHiddenBy(false, nullptr);
        ZW_HELPER::RequestIntersectRebuild(root);
    } else if (object.parent) {
        ZW_HELPER::QueueRemove(root, &object);
    } else {
        SCENE::QueueDeleteObject(&object);
    }
    respawnRequested = 0;
    return 0;
}

// ---- damage ----

void ZwCreatePiece(OBJECT& piece, const CORE::STRING& prefix);

int ZwApplyDensParams(OBJECT& root, OBJECT& object, float damage, const CORE::STRING* prefix) {
    if (!object.hideSet.IsEmpty())
        return 0;
    int handled = 0;
    int bombPlaced = 0;
    if (const CORE::STRING* bomb = FindObjectParameter(object, "DENS_BOMB")) {
        const CORE::ARRAY<CORE::STRING> items = SplitParameterList(*bomb);
        if (items.IsEmpty())
            return 0;
        // The blast is the listed power plus twice the damage: a second item of 35 with damage 10
        // gives 55, and without that item it is 10 + 20 = 30.
        const float power = items.Count() > 1 ? FARSH_LOAD::ToFloat(items[1].c_str()) : 10.0f;
        object.controllers.AddAttached(
            DENS_BOMB_CONTROLLER(items[0], VECTOR3{0, 0, 0}, VECTOR3{0, 0, 5}, power + 2.0f * damage), false,
            object);
        object.controllers.AddAttached(ZW2_RESPAWN_CONTROLLER(0), false, object);
        bombPlaced = handled = 1;
    }
    if (const CORE::STRING* wreck = FindObjectParameter(object, "DENS_UNMOVABLE")) {
        const CORE::ARRAY<CORE::STRING> items = SplitParameterList(*wreck);
        OBJECT* model = nullptr;
        if (!items.IsEmpty())
            model = TryLoadDataModel(prefix ? ZwFileName(*prefix, items[0]) : items[0]);
        if (model) {
            model->SetLocalMatrix(object.localMatrix);
            ACTIVATE_PARTICLES_CONTROLLER light;
            light.pattern = "*";
            light.on = 1;
            light.sounds = 0;
            light.delay = -0.00001;
            light.startTime = g_EngineClock.time;
            model->controllers.PushBack(light);
            model->controllers.PushBack(ZW2_RESPAWN_CONTROLLER(1));
            // The wreck is queued when a prefix was given, added directly under the parent without
            // one, and dropped when there is neither prefix nor parent.
            if (prefix) {
                ZW_HELPER::QueueAddChild(root, object.parent, model);
            } else if (object.parent) {
                object.parent->AddChild(*model);
                DeleteSceneObject(model);
            } else {
                DeleteSceneObject(model);
            }
            // With a bomb placed the object already has its respawn controller, so a second one is
            // not added, and it is not hidden here.
            if (!bombPlaced) {
                object.controllers.AddAttached(ZW2_RESPAWN_CONTROLLER(0), false, object);
                object.SetHiddenBy(true, nullptr);
            }
        }
        // Having the parameter is enough to count as handled, even when the model did not load, so
        // ZwApplyDamage does not go on to replace the group.
        handled = 1;
    }
    if (prefix)
        ZW_HELPER::RequestIntersectRefresh(root);
    return handled;
}

namespace {

int DamagePiece(OBJECT& piece, float damage) {
    auto* zw2 = FindZwController<ZW2_CONTROLLER>(piece);
    if (!zw2)
        return 0;
    // The armour may go below zero; the breaking itself happens later, in the controller's own
    // Process.
    zw2->armour -= damage;
    return 1;
}

// Gives every object below the model's root a copy of the path controller.
void MarkPieces(OBJECT& object, const ZW_PATH_CONTROLLER& path) {
    for (OBJECT* child : object.children) {
        child->controllers.PushBack(path);
        MarkPieces(*child, path);
    }
}

int ReplaceGroup(OBJECT& zwRoot, OBJECT& hitObject, const ZW_PATH_CONTROLLER& path, const VECTOR3& start,
                 const VECTOR3& end, float damage) {
    // Climbs from the hit object to the direct child of the root. The climb ends in null when the
    // hit object is the root itself, and then nothing is replaced.
    OBJECT* group = &hitObject;
    while (group && group->parent != &zwRoot) group = group->parent;
    if (!group || !group->hideSet.IsEmpty())
        return 0;
    const CORE::STRING file = GroupFile(*group, path.path);
    if (file.IsEmpty())
        return 0;
    // Loaded before anything is changed, so a file that fails leaves the old group visible.
    OBJECT* model = TryLoadDataModel(file);
    if (!model)
        return 0;
    MarkPieces(*model, path);
    model->SetLocalMatrix(group->localMatrix);
    group->controllers.AddAttached(ZW2_RESPAWN_CONTROLLER(0), false, *group);
    group->SetHiddenBy(true, nullptr);
    model->controllers.PushBack(ZW2_RESPAWN_CONTROLLER(1));
    ZW_HELPER::QueueAddChild(zwRoot, &zwRoot, model);
    VECTOR3 point, normal;
    OBJECT* met = zwRoot.IntersectSegment(start, end, point, normal, 10.0f);
    if (!met)
        return 0;
    if (!FindZwController<ZW2_CONTROLLER>(*met))
        ZwCreatePiece(*met, path.path);
    return DamagePiece(*met, damage);
}

}  // namespace

int ZwApplyDamage(OBJECT& zwRoot, OBJECT& hitObject, const VECTOR3& start, const VECTOR3& end, float damage) {
    auto* path = FindZwController<ZW_PATH_CONTROLLER>(zwRoot);
    if (!path)
        return ZwApplyDensParams(zwRoot, hitObject, damage, nullptr);
    // Needed before any step below can queue a change, since the queue calls look for the helper
    // on the root and drop the request without one.
    if (!ZW_HELPER::Find(zwRoot))
        zwRoot.controllers.AddAttached(ZW_HELPER(), false, zwRoot);
    if (DamagePiece(hitObject, damage))
        return 1;
    if (auto* own = FindZwController<ZW_PATH_CONTROLLER>(hitObject)) {
        // Copied first, because ZwCreatePiece works on the very object whose controller holds the
        // path.
        const CORE::STRING prefix = own->path;
        ZwCreatePiece(hitObject, prefix);
        if (DamagePiece(hitObject, damage))
            return 1;
    }
    const CORE::STRING prefix = path->path;
    if (ZwApplyDensParams(zwRoot, hitObject, damage, &prefix))
        return 1;
    // The program's first destruction replaces a group whatever its damage.
    if (ZwDestructionSeen() && damage < 50.0f)
        return 0;
    // Set even when no group gets replaced, so a first strike of damage 1 on something without a
    // group file also uses up the exception.
    ZwDestructionSeen() = 1;
    const ZW_PATH_CONTROLLER pathCopy(*path);
    return ReplaceGroup(zwRoot, hitObject, pathCopy, start, end, damage);
}

// ---- C_ZW_PATH keyword file ----

namespace REGISTRY {

class ZW_PATH_FACTORY : public KEYWORD_CONTROLLER_FACTORY {
public:
    CORE::STRING GetClassName() const override { return ZW_PATH_CONTROLLER::kTypeName; }

protected:
    // Sets the default before the file's tokens are taken, so a file without a path line does not
    // inherit the text of the one read before it.
    void Begin() override { path_ = "OBJECTS\\ZW\\"; }
    int Take(const char* token, FARSH_LOAD::LINE& line) override {
        return ReadText("path", token, line, path_);
    }
    OBJECT_CONTROLLER* End() override {
        auto* controller = new ZW_PATH_CONTROLLER;
        controller->path = path_;
        return controller;
    }

private:
    CORE::STRING path_;
};

}  // namespace REGISTRY

namespace {
// Nothing here uses these objects by name; they exist for what their construction sets up, one for
// each controller type and one for the path file's factory.
WAKEUP<ZW_PATH_CONTROLLER::TYPE_REGISTRATOR, 0> zwPathType;
WAKEUP<ZW_HELPER::TYPE_REGISTRATOR, 0> zwHelperType;
WAKEUP<ZW2_CONTROLLER::TYPE_REGISTRATOR, 0> zw2Type;
WAKEUP<ZW2_RESPAWN_CONTROLLER::TYPE_REGISTRATOR, 0> zw2RespawnType;
WAKEUP<REGISTRY::ZW_PATH_FACTORY, 0> zwPathFactory;
}  // namespace
