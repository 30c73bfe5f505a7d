#pragma once

// How world objects get and steer their scene models: loading an object file
// (its "Corpus Dei" tree), the reflection map of its meshes, and the
// requester key by which a model is stopped (its particle systems and sounds
// do not run while the key is set). The game's render set-up installs its
// own; the default loads through the scene's object-file cache, gives no
// reflection map and keeps no key (the scene has none yet).

class OBJECT;

class OBJECT_MODELS {
public:
    virtual ~OBJECT_MODELS() = default;
    // A new copy of the file's model, loaded under a texture category
    // (0..4, see texture reduction); the caller owns it.
    virtual OBJECT* Load(const char* fileName, int textureCategory);
    // Gives the model's meshes the reflection map.
    virtual void ApplyReflections(OBJECT& model);
    // on: the object's requester key is set and the model stops running;
    // off: the key is withdrawn.
    virtual void SetActiveFor(OBJECT& model, bool on);
    virtual bool IsActiveFor(const OBJECT& model) const;

    static OBJECT_MODELS& Current();
    // Null puts the default back.
    static void SetCurrent(OBJECT_MODELS* models);
};
