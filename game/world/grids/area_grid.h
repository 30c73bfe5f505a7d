#pragma once

// The world's object grid of area objects (trigger zones of the mission
// runtime), as a game object's trigger check sees it. The mission runtime
// installs its grid; without one nothing is checked.

#include <vector>

#include "core/maths/vector.h"

class GAME_OBJECT;

class AREA_OBJECT {
public:
    virtual ~AREA_OBJECT() = default;
    // The guard: the object does not trigger this area.
    virtual bool IsExempt(GAME_OBJECT& object) = 0;
    // The owner entry of the area's kind is active.
    virtual bool OwnerActive() = 0;
    virtual int FirstKind() const = 0;
    virtual int SecondKind() const = 0;
    virtual int Side() const = 0;
    // The two trigger tests; true: the area fired.
    virtual bool FirstTest(GAME_OBJECT& object) = 0;
    virtual bool SecondTest(GAME_OBJECT& object) = 0;
};

class AREA_GRID {
public:
    virtual ~AREA_GRID() = default;
    virtual void CellOf(const VECTOR3& position, int& x, int& y) = 0;
    virtual int MaskX() const = 0;
    virtual int MaskY() const = 0;
    // The area objects of a cell, in their order.
    virtual std::vector<AREA_OBJECT*> Cell(int x, int y) = 0;
    // A fired area object goes.
    virtual void Delete(AREA_OBJECT* area) = 0;

    static AREA_GRID* Current();
    static void SetCurrent(AREA_GRID* grid);
};
