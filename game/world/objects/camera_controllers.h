#pragma once

// The controllers that move the view, map and bomb-sight cameras and the
// world's cockpit, gunner, objects and instrument cameras every frame. Each runs its camera's update
// (installed by the view code) and answers 1; the engine's camera-controller base keeps the list of attached
// camera controllers.

#include "flight/flight_views.h"
#include "scene/controllers/camera_controller.h"

// Runs the view code's update of that camera.
void UpdateViewCamera(VIEW_CAMERA camera, OBJECT& owner);

// The game's camera controllers: the base's two words, copied by a clone.
class GAME_CAM_CONTROLLER : public CAM_CONTROLLER {
public:
    int Process(OBJECT& owner) override;

    int words[2] = {};

protected:
    virtual void UpdateCamera(OBJECT& owner) = 0;
};

// One kind: T names its type (kTypeName) and its camera (kCamera).
template <class T>
class CAMERA_CONTROLLER_KIND : public GAME_CAM_CONTROLLER {
public:
    OBJECT_CONTROLLER* Clone() const override {
        T* copy = new T(static_cast<const T&>(*this));
        copy->attached = 0;
        return copy;
    }
    const CORE::STRING& GetTypeName() const override {
        static const CORE::STRING name(T::kTypeName);
        return name;
    }

private:
    void UpdateCamera(OBJECT& owner) override { UpdateViewCamera(T::kCamera, owner); }
};

class VIEW_CAMERA_CONTROLLER : public CAMERA_CONTROLLER_KIND<VIEW_CAMERA_CONTROLLER> {
public:
    static constexpr const char kTypeName[] = "VIEW_CAMERA";
    static constexpr VIEW_CAMERA kCamera = VIEW_CAMERA::kView;
};

class MAP_CAMERA_CONTROLLER : public CAMERA_CONTROLLER_KIND<MAP_CAMERA_CONTROLLER> {
public:
    static constexpr const char kTypeName[] = "MAP_CAMERA";
    static constexpr VIEW_CAMERA kCamera = VIEW_CAMERA::kMap;
};

class BOMBARDIR_CAMERA_CONTROLLER : public CAMERA_CONTROLLER_KIND<BOMBARDIR_CAMERA_CONTROLLER> {
public:
    static constexpr const char kTypeName[] = "BOMBARDIR_CAMERA";
    static constexpr VIEW_CAMERA kCamera = VIEW_CAMERA::kBombSight;
};

class CBN_CAMERA_CONTROLLER : public CAMERA_CONTROLLER_KIND<CBN_CAMERA_CONTROLLER> {
public:
    static constexpr const char kTypeName[] = "CBN_CAMERA";
    static constexpr VIEW_CAMERA kCamera = VIEW_CAMERA::kCockpit;
};

class GUNNER_CAMERA_CONTROLLER : public CAMERA_CONTROLLER_KIND<GUNNER_CAMERA_CONTROLLER> {
public:
    static constexpr const char kTypeName[] = "GUNNER_CAMERA";
    static constexpr VIEW_CAMERA kCamera = VIEW_CAMERA::kGunner;
};

class OBJECTS_CAMERA_CONTROLLER : public CAMERA_CONTROLLER_KIND<OBJECTS_CAMERA_CONTROLLER> {
public:
    static constexpr const char kTypeName[] = "OBJECTS_CAMERA";
    static constexpr VIEW_CAMERA kCamera = VIEW_CAMERA::kObjects;
};

// The instrument camera: fixed, looking straight down its own axis (a turn
// of -90 degrees about x, no translation).
class PRIBOR_CAMERA_CONTROLLER : public GAME_CAM_CONTROLLER {
public:
    static constexpr const char kTypeName[] = "PRIBOR_CAMERA";
    OBJECT_CONTROLLER* Clone() const override;
    const CORE::STRING& GetTypeName() const override;

private:
    void UpdateCamera(OBJECT& owner) override;
};
