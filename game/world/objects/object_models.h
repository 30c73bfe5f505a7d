#pragma once

// How world objects get and steer their scene models: loading an object file
// (its "Corpus Dei" tree), the reflection map of its meshes, and the
// requester key by which a model is stopped (its particle systems and sounds
// do not run while the key is set). The game's render set-up installs its
// own; the default loads through the scene's object-file cache, gives no
// reflection map nor ghost material and keeps no key (the scene has none yet).

class OBJECT;

// While a model loads: its texture category (0..4) in force and texture
// reduction installed as the renderer's texture-size callback; both are put
// back (the callback removed) when the scope ends.
class MODEL_LOAD_SCOPE {
public:
    explicit MODEL_LOAD_SCOPE(int textureCategory);
    ~MODEL_LOAD_SCOPE();
    MODEL_LOAD_SCOPE(const MODEL_LOAD_SCOPE&) = delete;
    MODEL_LOAD_SCOPE& operator=(const MODEL_LOAD_SCOPE&) = delete;

private:
    int previous_;
};

class OBJECT_MODELS {
public:
    virtual ~OBJECT_MODELS() = default;
    // A new copy of the file's model; the caller owns it and loads it
    // inside a MODEL_LOAD_SCOPE of the category.
    virtual OBJECT* Load(const char* fileName, int textureCategory);
    // Gives the model's meshes the reflection map.
    virtual void ApplyReflections(OBJECT& model);
    // Draws a ghost plane's model in the ghost material (the default keeps it).
    virtual void ApplyGhostMaterial(OBJECT& model);
    // on: the object's requester key is set and the model stops running;
    // off: the key is withdrawn.
    virtual void SetActiveFor(OBJECT& model, bool on);
    virtual bool IsActiveFor(const OBJECT& model) const;

    static OBJECT_MODELS& Current();
    // Null puts the default back.
    static void SetCurrent(OBJECT_MODELS* models);
};
