// Building the models of squares and of the objects placed on them, once,
// from the shared prototypes of their files.

#include "scene/objects/dummy_object.h"
#include "scene/records/corpus_loader.h"
#include "scene/view/lod.h"
#include "terrain/ground_mesh.h"
#include "terrain/terrain.h"

namespace {

// Squares and placed objects pass the same value, so both kinds of collision data are built alike.
constexpr float kTrianglesPerCell = 5.0f;

// A clone of the cached render object of the file, drawn as the ground.
ROBJECT* CloneMesh(const CORE::STRING& path) {
    return CloneGroundObject(*PATH_HASH<ROBJECT*, ROBJECT*, 10>::Shared().FindOrLoad(path));
}

// Compares registered type ids, so a controller counts only if its GetTypeId returns exactly the
// id of INTERSECT_CONTROLLER.
bool HasIntersectController(const OBJECT& model) {
    const int id = INTERSECT_CONTROLLER::TYPE_REGISTER();
    for (const OBJECT_CONTROLLER* controller : model.controllers) {
        if (controller->GetTypeId() == id)
            return true;
    }
    return false;
}

// No tags on the object means it matches whatever is enabled; otherwise one shared tag is enough.
// {"winter", "summer"} matches {"summer"}, while a tagged object never matches an empty enabled
// list.
bool TagsMatch(const CORE::ARRAY<CORE::STRING>& tags, const CORE::ARRAY<CORE::STRING>& enabled) {
    if (tags.IsEmpty())
        return true;
    for (const CORE::STRING& tag : tags) {
        for (const CORE::STRING& on : enabled) {
            if (tag.Length() == on.Length() && tag == on)
                return true;
        }
    }
    return false;
}

}  // namespace

// Does nothing if the model exists or there are no meshes, which leaves model null. One mesh is
// drawn by the root itself; with more, the root is a dummy whose child holds the finest mesh, and
// the coarser ones become LODC levels.
void OTERRAIN::SQUARE::BuildModel(const CORE::STRING& folder) {
    if (model || meshes.IsEmpty())
        return;
    OBJECT_HOLDER root(new OBJECT());
    const int n = meshes.Count();
    if (n == 1) {
        root->SetRenderObject(CloneMesh(folder + meshes[0]));
    } else {
        root->SetRenderObject(new RDUMMY("Ter Square Root"));
        OBJECT finest;
        finest.SetRenderObject(CloneMesh(folder + meshes[0]));
        root->AddChild(finest);
    }
    VECTOR3 corners[8], centre;
    float radius = 0;
    // Bounds and collision data are taken while the root holds only the finest level, so this has
    // to stay ahead of the LODC block.
    root->UpdateBounds(corners, radius, centre);
    {
        // The collision data of the finest level.
        const INTERSECT_CONTROLLER intersect(*root, kTrianglesPerCell);
        root->controllers.AddAttached(intersect, false, *root);
    }
    if (n >= 2) {
        CORE::ARRAY<OBJECT_HOLDER> levelObjects;
        LODC lod;
        const OTERRAIN_VARIABLES& v = GetTerrainVariables();
        for (int i = 1; i < n; ++i) {
            OBJECT_HOLDER level(new OBJECT());
            OBJECT mesh;
            mesh.SetRenderObject(CloneMesh(folder + meshes[i]));
            level->AddChild(mesh);
            LODC::LOD entry;
            // Mesh 0 has no distance, hence the shift: meshes[1] uses lodDistances[0]. The value
            // is copied now, so later changes to the variables do not reach a built square.
            entry.distance = v.lodDistances[i - 1];
            entry.source = level.get();
            lod.levels.Add(entry);
            // The entries hold raw pointers, so this array keeps the level objects alive until
            // AddAttached has used them.
            levelObjects.Add(std::move(level));
        }
        auto* node = root->controllers.AddAttached(lod, false, *root);
        if (auto* attached = node ? dynamic_cast<LODC*>(node->value) : nullptr) {
            // The level objects go with this scope.
            for (LODC::LOD& entry : attached->levels) entry.source = nullptr;
        }
    }
    root->SetLocalMatrix(matrix);
    // Assigned last: an exception on the way leaves model null, and a later call starts again.
    model = std::move(root);
}

// Meant to be called repeatedly. Each call builds the objects whose tags are now enabled and that
// have no model yet. With three objects, one of them tagged "night", the first call builds two and
// leaves waiting at 1; allBuilt becomes true only after "night" is enabled and the third is built.
void OTERRAIN::SQUARE::BuildObjects(const CORE::STRING& folder, const CORE::ARRAY<CORE::STRING>& enabledTags,
                                    OTERRAIN& terrain) {
    if (allBuilt)
        return;
    int waiting = 0;
    for (TW_OBJECT* object : objects) {
        if (object->model)
            continue;
        if (!TagsMatch(object->tags, enabledTags)) {
            ++waiting;
            continue;
        }
        OBJECT* prototype =
            GetCorpusPrototype(object->modelPath, OBJECT::RootName(), OBJECT::RootIntentionName());
        OBJECT_HOLDER built(NewSceneObject(*prototype));
        built->AttachControllers();
        built->SetLocalMatrix(object->matrix);
        if (!object->controllerFile.IsEmpty()) {
            OBJECT_CONTROLLER* controller =
                PATH_HASH<OBJECT_CONTROLLER*, OBJECT_CONTROLLER*, 10>::Shared().FindOrLoad(
                    folder + object->controllerFile);
            built->controllers.AddAttached(*controller, false, *built);
        }
        // Checked after the model's own controllers and the controller file are attached, so an
        // object that already brought collision data does not get a second set.
        if (!HasIntersectController(*built))
            built->controllers.AddAttached(*terrain.GetIntersectController(*object, *built), false, *built);
        object->model = std::move(built);
    }
    allBuilt = waiting == 0;
}

// One controller per model path: the first placement builds it from its own model, and later
// placements of that path get the same one.
INTERSECT_CONTROLLER* OTERRAIN::GetIntersectController(const TW_OBJECT& object, OBJECT& model) {
    if (INTERSECT_CONTROLLER* found = intersectControllers_.Find(object.modelPath))
        return found;
    auto built = std::make_unique<INTERSECT_CONTROLLER>(model, kTrianglesPerCell);
    intersectControllers_.Insert(object.modelPath, built.get());
    // The table already holds the pointer, so the unique_ptr must let go of it; until Insert has
    // succeeded it frees the controller on an exception.
    return built.release();
}
