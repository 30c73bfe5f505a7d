#pragma once

// The controllers that move the view, map and bomb-sight cameras every
// frame. Each runs its camera's update (installed by the view code) and
// answers 1; the engine's camera-controller base keeps the list of attached
// camera controllers.

#include <functional>

#include "terrain/camera_controller.h"

// The game's camera controllers: the base's two words, copied by a clone.
class GAME_CAM_CONTROLLER : public CAM_CONTROLLER {
public:
    int Process(OBJECT& owner) override;

    int words[2] = {};

protected:
    virtual void UpdateCamera(OBJECT& owner) = 0;
};

class VIEW_CAMERA_CONTROLLER : public GAME_CAM_CONTROLLER {
public:
    OBJECT_CONTROLLER* Clone() const override;
    const CORE::STRING& GetTypeName() const override;

private:
    void UpdateCamera(OBJECT& owner) override;
};

class MAP_CAMERA_CONTROLLER : public GAME_CAM_CONTROLLER {
public:
    OBJECT_CONTROLLER* Clone() const override;
    const CORE::STRING& GetTypeName() const override;

private:
    void UpdateCamera(OBJECT& owner) override;
};

class BOMBARDIR_CAMERA_CONTROLLER : public GAME_CAM_CONTROLLER {
public:
    OBJECT_CONTROLLER* Clone() const override;
    const CORE::STRING& GetTypeName() const override;

private:
    void UpdateCamera(OBJECT& owner) override;
};

// The camera updates of the view code (empty: nothing moves).
struct CAMERA_UPDATES {
    std::function<void(OBJECT&)> view;
    std::function<void(OBJECT&)> map;
    std::function<void(OBJECT&)> bombSight;
};
CAMERA_UPDATES& CameraUpdates();
