#pragma once

// Controllers that tie parts of a gun's model to the gun: the horizontal
// and the vertical rotation turn their part to the gun's direction (from a
// base matrix: the part's own local matrix at attachment); the fire part
// (the muzzle fire) is stopped except during the ticks in which the gun
// fires. The unit builders attach them, e.g. to the parts named "kurs",
// "tangag" and "fire" of an anti-aircraft site.

#include <cstdint>

#include "core/maths/matrix.h"
#include "core/runtime/controller.h"
#include "planes/weapons/gun_base.h"

class OBJECT;

// Base := base x the part's local matrix.
void AttachBase(MATRIX4& base, const OBJECT& part);
// The part's local matrix (both cache flags cleared).
void SetPartMatrix(OBJECT& part, const MATRIX4& local);

// A part whose local matrix follows the gun's direction from a base matrix
// (the identity, or the one given): Attach multiplies the base by the
// part's local matrix; Process turns a copy of the base by the gun (T::Turn)
// into the part's local matrix and answers 1.
template <class T>
class GUN_ROTATE_CONTROLLER : public OBJECTCONTROLLERQ<T> {
public:
    explicit GUN_ROTATE_CONTROLLER(AI::GUNBASE* gun, const MATRIX4& base = MATRIX4::Identity)
        : gun_(gun), base_(base) {}

    void Attach(OBJECT& part) override { AttachBase(base_, part); }
    int Process(OBJECT& part) override {
        MATRIX4 turned = base_;
        static_cast<const T*>(this)->Turn(turned);
        SetPartMatrix(part, turned);
        return 1;
    }
    const MATRIX4& Base() const { return base_; }

protected:
    AI::GUNBASE* gun_;
    MATRIX4 base_;
};

// Turns the part about its vertical axis to the gun's (a, b).
class GUNROTATEHORZCTRL : public GUN_ROTATE_CONTROLLER<GUNROTATEHORZCTRL> {
public:
    static constexpr const char kClassName[] = "GUNROTATEHORZCTRL";
    static constexpr const char kTypeName[] = "GUNROTATEHORZCTRL";
    using GUN_ROTATE_CONTROLLER::GUN_ROTATE_CONTROLLER;
    void Turn(MATRIX4& r) const;
};

// Tilts the part to the gun's elevation (s, c).
class GUNROTATEVERTCTRL : public GUN_ROTATE_CONTROLLER<GUNROTATEVERTCTRL> {
public:
    static constexpr const char kClassName[] = "GUNROTATEVERTCTRL";
    static constexpr const char kTypeName[] = "GUNROTATEVERTCTRL";
    using GUN_ROTATE_CONTROLLER::GUN_ROTATE_CONTROLLER;
    void Turn(MATRIX4& r) const;
};

class GUNHIDEFIRECTRL : public OBJECTCONTROLLERQ<GUNHIDEFIRECTRL> {
public:
    static constexpr const char kClassName[] = "GUNHIDEFIRECTRL";
    static constexpr const char kTypeName[] = "GUNHIDEFIRECTRL";

    explicit GUNHIDEFIRECTRL(AI::GUNBASE* gun) : gun_(gun) {}

    // Stops the part (keyed by this controller); firing state 0.
    void Attach(OBJECT& part) override;
    // Lets the part run while the gun fires, and in the frame after rounds
    // went since the last look (a gun stepped several times a frame may
    // have stopped again); answers 1.
    int Process(OBJECT& part) override;
    bool Firing() const { return firing_ != 0; }

private:
    AI::GUNBASE* gun_;
    unsigned char firing_ = 0;
    std::uint32_t roundsSeen_ = 0;
};

// Adds (on) or withdraws the requester key of the part and its descendants:
// while any key is set their particle systems stop emitting and their
// sounds stop.
void SetActiveFor(OBJECT& part, bool on, const void* key);
