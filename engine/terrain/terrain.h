#pragma once

// OTERRAIN: the ground of a world. A box covered by W x H squares, each with
// a ground model in one or more levels of detail and the objects placed on
// it; a byte grid of heights; and a shadow terrain of the same layout that
// tiles the plane beyond the box. The terrain is a camera-dependent part of
// its scene: every frame it takes out what it put in for the previous frame,
// then puts in the square models under the view frustum and the placed
// objects around the camera, building each model once, when first needed.
// It answers ground heights and segment hits (terrain_queries.cpp) and is
// read from "TerrainWorld" files (terrain_file.cpp). Game thread only.
//
// Square (ix, iy) with 0 <= ix < W and 0 <= iy < H is a main square; any
// other cell names the shadow square (ix mod W, iy mod H), shown displaced
// by whole box sizes.

#include "core/containers/array.h"
#include "core/containers/pooled_list.h"
#include "core/maths/matrix.h"
#include "core/text/strings.h"
#include "scene/objects/scene_object.h"
#include "scene/records/record_factory.h"
#include "scene/view/intersect_controller.h"
#include "scene/view/scene.h"
#include "vfs/streams/streams.h"

class CAM_PARAMS;
class TERRAIN_INPUT;

class OTERRAIN : public SCENE::CAMDEPENDED {
public:
    struct V2 {
        int x = 0;
        int y = 0;
    };

    // One placed object. Copies carry everything but the built model.
    struct TW_OBJECT {
        TW_OBJECT() = default;
        TW_OBJECT(const TW_OBJECT& other);
        TW_OBJECT& operator=(const TW_OBJECT&) = delete;

        CORE::STRING modelPath;       // the object file of its model
        CORE::STRING controllerFile;  // relative to the terrain folder; empty for none
        CORE::ARRAY<CORE::STRING> tags;
        MATRIX4 matrix = MATRIX4::Identity;  // placement in the world
        int flags = 0;                       // bit 0: an ordinary scene object, else camera-dependent
        OBJECT_HOLDER model;
    };

    struct SQUARE {
        SQUARE() = default;
        SQUARE(SQUARE&& other) noexcept = default;
        SQUARE& operator=(SQUARE&& other) noexcept = default;
        // Deletes the listed objects (with their models), then the model.
        ~SQUARE();

        // Builds the ground model from the mesh files (nothing without one).
        void BuildModel(const CORE::STRING& folder);
        // Builds the models of the listed objects whose tags match.
        void BuildObjects(const CORE::STRING& folder, const CORE::ARRAY<CORE::STRING>& enabledTags,
                          OTERRAIN& terrain);

        int activated = 0;
        int due = 1;
        // Every listed object has its model: BuildObjects has nothing to do.
        // Whoever lists an object without a model clears it.
        int allBuilt = 0;
        CORE::ARRAY<CORE::STRING> meshes;    // finest level first
        MATRIX4 matrix = MATRIX4::Identity;  // translation: centre x, centre y, base height
        OBJECT_HOLDER model;
        CORE::LIST<TW_OBJECT*> objects;  // owned
    };

    // The face last found under one moving object (see GetGroundHeightCached).
    struct HEIGHT_CACHE {
        const INTERSECT_CONTROLLER::INTER_TRIANGLE* face = nullptr;
        OBJECT* model = nullptr;
        INTERSECT_CONTROLLER* controller = nullptr;
    };

    // The reader of one version of the placed-object record.
    class LOADTERWORLDOBJECT {
    public:
        virtual ~LOADTERWORLDOBJECT() = default;
        // Reads one record; origin is added to the translation.
        virtual void Read(TW_OBJECT& out, TERRAIN_INPUT& input, const VECTOR3& origin) const = 0;
        // The fewest bytes a record takes.
        virtual int MinimumSize() const = 0;
    };
    class LOADTERWORLDOBJECT7;
    class LOADTERWORLDOBJECT8;
    class LOADTERWORLDOBJECT9;

    // The first live terrain registers the "oterrain_*" console variables.
    OTERRAIN();
    OTERRAIN(const OTERRAIN&) = delete;
    OTERRAIN& operator=(const OTERRAIN&) = delete;
    // The last live terrain removes "oterrain_*". Call UndoFrame first.
    ~OTERRAIN() override;

    // ---- frames ----
    void OnCamera(SCENE& scene, const MATRIX4& camera) override;
    // Undo, the frustum pass (render switch "terrain"), the object pass
    // ("objects"), the periodic controller step. camera: rows right, up,
    // view direction, position.
    void ProcessCamera(SCENE& scene, const MATRIX4& camera, CAM_PARAMS* parameters);
    // Takes out of the scene what this frame put there; nothing is deleted.
    void UndoFrame(SCENE& scene);
    void ActivateSquare(V2 cell, SCENE& scene);
    void ShowSquareObjects(V2 cell, SCENE& scene, const MATRIX4& camera);
    void WorldToGrid(const VECTOR3& point, float& gx, float& gy) const;
    // The cached intersection controller of the object's model path, built
    // for model on the first request.
    INTERSECT_CONTROLLER* GetIntersectController(const TW_OBJECT& object, OBJECT& model);

    // ---- queries ----
    float GetGroundHeight(const VECTOR3& point) const;
    float GetGroundHeightNormal(const VECTOR3& point, VECTOR3& normal, CORE::STRING& partName);
    float GetGroundHeightCached(const VECTOR3& point, HEIGHT_CACHE& cache);
    float GetGroundHeightNormalCached(const VECTOR3& point, HEIGHT_CACHE& cache, VECTOR3& normal);
    int IntersectSegment(const VECTOR3& a, const VECTOR3& b, VECTOR3& point, VECTOR3& normal,
                         CORE::STRING& partName);
    int IntersectSquare(V2 cell, const VECTOR3& a, const VECTOR3& b, VECTOR3& point, VECTOR3& normal,
                        CORE::STRING& partName);
    void BuildSquaresAround(const VECTOR3& point, float radius);
    // Places an object of the world; null (with a console warning) outside the box.
    OBJECT* CreateObjectModel(const CORE::STRING& modelPath, const MATRIX4& matrix);
    void RemoveObjectModel(OBJECT* model, SCENE* scene);

    // ---- files ----
    // Reads the main file and the shadow file beside it ("Shadow.O6\TerrainWorld").
    void Load(VFS::ISTREAM& stream, const LOADTERWORLDOBJECT& reader);

    // W, H, Hx or Hy is 0: no frame passes, no building, grid height min.z.
    bool IsEmpty() const { return width == 0 || height == 0 || heightsX == 0 || heightsY == 0; }
    const SQUARE& Square(V2 cell) const;
    SQUARE& Square(V2 cell);

    // The terrain's data, filled by its reader.
    double lastStep = 0;
    CORE::ARRAY<TW_OBJECT> looseObjects;  // read and kept, never shown
    CORE::ARRAY<SQUARE> squares;
    CORE::ARRAY<SQUARE> shadowSquares;
    int width = 0;   // W
    int height = 0;  // H
    VECTOR3 min{0, 0, 0};
    VECTOR3 max{0, 0, 0};
    CORE::STRING folder;
    CORE::STRING shadowFolder;
    CORE::ARRAY<unsigned char> heights;
    CORE::ARRAY<unsigned char> shadowHeights;
    int heightsX = 0;  // Hx
    int heightsY = 0;  // Hy
    CORE::ARRAY<CORE::STRING> enabledTags;

    // What this frame put into the scene.
    CORE::ARRAY<SCENE::OBJECT_LIST::NODE*> camDependedNodes;
    CORE::ARRAY<SCENE::OBJECT_LIST::NODE*> objectNodes;
    CORE::ARRAY<V2> activatedMain;
    CORE::ARRAY<V2> activatedShadow;

    // The last square hit (the cached queries read it).
    OBJECT* lastHitModel = nullptr;
    INTERSECT_CONTROLLER* lastHitController = nullptr;
    const INTERSECT_CONTROLLER::INTER_TRIANGLE* lastHitFace = nullptr;

    static int LiveCount();

private:
    void FrustumPass(SCENE& scene, const MATRIX4& camera, CAM_PARAMS& parameters);
    void ObjectPass(SCENE& scene, const MATRIX4& camera, float farDistance);
    void PeriodicStep();
    float GridSample(int i, int j) const;

    PATH_HASH<INTERSECT_CONTROLLER*, INTERSECT_CONTROLLER*, 10> intersectControllers_;
};

// The values of the "oterrain_*" console variables.
struct OTERRAIN_VARIABLES {
    float shadowProcessDelay = 3.0f;
    float maxPossibleObjectHeight = 100.0f;
    float lodDistances[5] = {500.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f};
    int highestGroundLevel = 1;
    int intersectObjectTolerance = 2;
    float backwardHideObjectDistance = -1000.0f;
    float forwardHideObjectDistance = 100000.0f;
};
OTERRAIN_VARIABLES& GetTerrainVariables();
