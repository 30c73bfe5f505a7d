#pragma once

// Level of detail: LODC (controller type "C_LOD") switches its owner between
// up to five simpler versions of itself by the distance from the current
// world's camera. Attach loads each level's object file as a child of the
// owner, marked by an RLODDUMMY render object carrying the level number;
// every frame the controller picks a level with a hysteresis of lodc_delta
// and hides the other children by putting itself into their hide sets.
// The console variables lodc_delta and lodc_sabsolutelod exist while any
// LODC does.

#include "core/containers/array.h"
#include "core/runtime/controller.h"
#include "scene/objects/render_object.h"

class LODC : public OBJECTCONTROLLERQ<LODC> {
public:
    static constexpr const char kClassName[] = "LODC";
    static constexpr const char kTypeName[] = "C_LOD";
    static constexpr int kMaxLevels = 5;
    static constexpr int kNotChosen = -666;

    struct LOD {
        float distance = -666.0f;  // used when the camera is farther than this
        CORE::STRING name = "<EMPTY>";
        OBJECT* child = nullptr;   // the owner's child showing the level
        OBJECT* source = nullptr;  // copied instead of loading the file
    };

    LODC();
    LODC(const LODC& other);
    LODC& operator=(const LODC&) = delete;
    ~LODC() override;

    // Every frame: chooses the level and shows it; answers 1.
    int Process(OBJECT& owner) override;
    // Loads (or rebinds, in a copied tree) every level's child.
    void Attach(OBJECT& owner) override;
    void OnDetach(OBJECT& owner) override;

    // The level for the camera distance (hysteresis, forced and absolute
    // levels applied).
    int ChooseLevel(float distance) const;
    // Shows level n (-1: the owner's own children) and hides the others.
    void ShowLevel(OBJECT& owner, int n);

    // The console variables.
    static float& Delta();
    static int& AbsoluteLevel();
    static int LiveCount();

    int currentLevel = kNotChosen;
    int frozen = 0;
    CORE::ARRAY<LOD> levels;
    int keepOnDetach = -1;
    int forcedLevel = kNotChosen;

private:
    void LoadLevel(OBJECT& owner, int i);
    bool IsLevelChild(const OBJECT* child) const;
};

// The marker of a level's child: draws nothing, carries the level number
// (counted from 1) and is named "$LOD%2d$".
class RLODDUMMY : public ROBJECT {
public:
    explicit RLODDUMMY(int levelNumber);
    ROBJECT* Clone() const override;
    const CORE::STRING& GetTypeName() const override;

    int level;

private:
    RLODDUMMY(const RLODDUMMY&) = default;
};

// Reads a level file as the level's object (root entries), with the
// "allowuc" retry on the bare file name; failures are fatal.
OBJECT* LoadLevelObject(const CORE::STRING& name);
