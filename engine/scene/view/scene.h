#pragma once

// SCENE: one renderable world. It lists its root objects and the
// camera-dependent objects and parts (sky, terrain, weather), registers the
// cameras found in its objects, and renders a frame: runs the controllers,
// refreshes world matrices only on changed branches, culls root spheres
// against the view frustum, attaches the render objects, lets them prepare,
// sorts and draws them through the bound camera, then detaches them. The
// scene does not own its objects. Structural changes asked for during a
// frame wait in program-wide queues until FlushPendingChanges.
//
//     SCENE scene;
//     scene.AddObject(LoadCorpus(...));
//     scene.Render(0);                    // once per frame
//     SCENE::QueueDeleteObject(object);   // from a controller
//     SCENE::FlushPendingChanges(scene);  // at a safe point

#include <memory>
#include <vector>

#include "core/containers/array.h"
#include "core/containers/pooled_list.h"
#include "core/maths/matrix.h"
#include "core/runtime/referenceable.h"

class OBJECT;
class ROBJECT;
class CAM_PARAMS;
class TEXTURE_ANIMATION;
namespace RENDER {
class LIGHT;
}

class SCENE {
public:
    // A part placed relative to the camera (terrain, sky stack, weather):
    // told the scene and the camera matrix once per frame.
    class CAMDEPENDED {
    public:
        virtual ~CAMDEPENDED() = default;
        virtual void OnCamera(SCENE& scene, const MATRIX4& camera) = 0;
    };

    // Near and far planes by point and normal; four side planes through the eye.
    struct FRUSTUM {
        VECTOR3 nearPoint{0, 0, 0};
        VECTOR3 farPoint{0, 0, 0};
        VECTOR3 nearNormal{0, 0, 0};
        VECTOR3 farNormal{0, 0, 0};
        VECTOR3 sideNormals[4] = {};
    };

    // Program-wide counters, never reset here.
    struct STATISTICS {
        int visited = 0;
        int notCulled = 0;
        int examined = 0;
        long long matrixProducts = 0;  // world matrices computed
    };

    using OBJECT_LIST = CORE::LIST<OBJECT*>;

    // A device light the last frame showed and where it stood.
    struct SHOWN_LIGHT {
        RENDER::LIGHT* light = nullptr;  // referenced while listed
        MATRIX4 matrix = MATRIX4::Identity;
    };

    // The first scene registers the scene and logo console items.
    SCENE();
    // The last scene removes them ("scene_*", "logo_*").
    ~SCENE();
    SCENE(const SCENE&) = delete;
    SCENE& operator=(const SCENE&) = delete;

    // Registers the cameras of the subtree and links the object; answers its node.
    OBJECT_LIST::NODE* AddObject(OBJECT* object, bool atFront = false);
    // Unlinks a node AddObject answered and forgets its subtree's cameras
    // (no search: parts that add and remove many objects a frame keep nodes).
    void RemoveObjectNode(OBJECT_LIST::NODE* node);
    // Forgets the subtree's cameras and unlinks the first node holding the
    // object; answers whether it was listed.
    bool RemoveObject(OBJECT* object);
    OBJECT_LIST::NODE* AddCamDepended(OBJECT* object);
    // Unlinks a node AddCamDepended answered.
    void RemoveCamDependedNode(OBJECT_LIST::NODE* node);
    void AddCamDependedPart(CAMDEPENDED* part);
    void RemoveCamDependedPart(CAMDEPENDED* part);

    // One frame; the background first when drawBackground is not 0.
    void Render(int drawBackground);

    static void QueueAddCamDepended(OBJECT* object);
    static void QueueRemoveCamDepended(OBJECT* object);
    static void QueueRemoveFromParent(OBJECT* object);
    // A child goes to the remove-from-parent queue, a root to the delete queue.
    static void QueueDeleteObject(OBJECT* object);
    // Applies the queues to the scene. Duplicates are applied once, and an
    // object whose ancestor is destroyed in the same flush is left to it.
    static void FlushPendingChanges(SCENE& scene);
    // Takes a dying object out of the queues: a later flush must not touch
    // it, nor another object made later at its address.
    static void ForgetPendingChanges(const OBJECT* object);

    // Set by the bound camera: its matrix (Z row negated) and parameters.
    void SetCamera(const MATRIX4& camera, CAM_PARAMS* parameters);
    const MATRIX4& GetCameraMatrix() const { return camera_; }
    CAM_PARAMS* GetProjectionParameters() const { return projection_.Get(); }
    const FRUSTUM& GetFrustum() const { return frustum_; }
    // The six-plane test of a sphere against the frustum.
    bool SphereVisible(const VECTOR3& center, float radius) const;

    // Index into the cameras of the camera to use; -1: the first bound.
    int currentCamera = -1;
    const CORE::ARRAY<CAM_PARAMS*>& GetCameras() const { return cameras_; }
    const OBJECT_LIST& GetObjects() const { return objects_; }
    const OBJECT_LIST& GetCamDependedObjects() const { return camDepended_; }
    // Takes ownership (null: none).
    void SetBackground(TEXTURE_ANIMATION* background);

    static STATISTICS& GetStatistics();
    static int GetInstanceCount();

    // The lights of the last frame, kept until the next frame ends, so that
    // a scene drawn after this one can shine them (SHOWN_LIGHTS_SCOPE).
    const std::vector<SHOWN_LIGHT>& GetShownLights() const { return shownLights_; }

private:
    void KeepShownLights();
    void ForgetShownLights();
    void Collect();
    void CollectList(const OBJECT_LIST& list);
    // Detaches the frame's render objects, empties the lists, resets the matrices.
    void EndFrame();
    void CollectRoot(OBJECT* object);
    void Visit(OBJECT* object, int clipWord, int include, const MATRIX4& parentWorld, int parentCached);
    void Draw(const MATRIX4& projection, int drawBackground);
    void DrawBackground();
    void BuildFrustum(const MATRIX4& projection);
    // Writes every render object's depth key and sorts the list by it:
    // descending, or ascending when `ascending`.
    void SortByDepth(CORE::ARRAY<ROBJECT*>& list, bool ascending);
    void AddCameras(OBJECT* object, bool atFront);
    void RemoveCameras(OBJECT* object);
    void Unlink(OBJECT_LIST& list, OBJECT* object);
    void DestroyObject(OBJECT* object);

    FRUSTUM frustum_;
    OBJECT_LIST camDepended_;
    OBJECT_LIST objects_;
    CORE::LIST<CAMDEPENDED*> parts_;
    CORE::ARRAY<CAM_PARAMS*> cameras_;
    CORE::ARRAY<ROBJECT*> drawList_;
    CORE::ARRAY<ROBJECT*> renderList_;
    // A render object with its depth key, so that sorting reads no render
    // object; kept between frames to spare the allocation.
    struct DEPTH_ENTRY {
        float key = 0.0f;
        ROBJECT* robject = nullptr;
    };
    CORE::ARRAY<DEPTH_ENTRY> sortBuffer_;
    MATRIX4 camera_ = MATRIX4::Identity;
    GCPTR<CAM_PARAMS> projection_;
    std::unique_ptr<TEXTURE_ANIMATION> background_;
    std::vector<SHOWN_LIGHT> shownLights_;
};
