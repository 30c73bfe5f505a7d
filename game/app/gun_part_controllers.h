#pragma once

// Controllers that tie parts of a gun's model to the gun: the horizontal
// and the vertical rotation turn their part to the gun's direction (from a
// base matrix: the part's own local matrix at attachment); the fire part
// (the muzzle fire) is stopped except during the ticks in which the gun
// fires. The unit builders attach them, e.g. to the parts named "kurs",
// "tangag" and "fire" of an anti-aircraft site.

#include "app/gun_base.h"
#include "core/maths/matrix.h"
#include "scene/controller.h"

class OBJECT;

class GUNROTATEHORZCTRL : public OBJECTCONTROLLERQ<GUNROTATEHORZCTRL> {
public:
    static constexpr const char kClassName[] = "GUNROTATEHORZCTRL";
    static constexpr const char kTypeName[] = "GUNROTATEHORZCTRL";

    explicit GUNROTATEHORZCTRL(AI::GUNBASE* gun) : gun_(gun) {}
    GUNROTATEHORZCTRL(AI::GUNBASE* gun, const MATRIX4& base) : gun_(gun), base_(base) {}

    // Base := base x the part's local matrix.
    void Attach(OBJECT& part) override;
    // The part's local matrix := the base turned by the gun's (a, b); answers 1.
    int Process(OBJECT& part) override;
    const MATRIX4& Base() const { return base_; }

private:
    AI::GUNBASE* gun_;
    MATRIX4 base_ = MATRIX4::Identity;
};

class GUNROTATEVERTCTRL : public OBJECTCONTROLLERQ<GUNROTATEVERTCTRL> {
public:
    static constexpr const char kClassName[] = "GUNROTATEVERTCTRL";
    static constexpr const char kTypeName[] = "GUNROTATEVERTCTRL";

    explicit GUNROTATEVERTCTRL(AI::GUNBASE* gun) : gun_(gun) {}
    GUNROTATEVERTCTRL(AI::GUNBASE* gun, const MATRIX4& base) : gun_(gun), base_(base) {}

    void Attach(OBJECT& part) override;
    // The part's local matrix := the base tilted by the gun's (s, c); answers 1.
    int Process(OBJECT& part) override;
    const MATRIX4& Base() const { return base_; }

private:
    AI::GUNBASE* gun_;
    MATRIX4 base_ = MATRIX4::Identity;
};

class GUNHIDEFIRECTRL : public OBJECTCONTROLLERQ<GUNHIDEFIRECTRL> {
public:
    static constexpr const char kClassName[] = "GUNHIDEFIRECTRL";
    static constexpr const char kTypeName[] = "GUNHIDEFIRECTRL";

    explicit GUNHIDEFIRECTRL(AI::GUNBASE* gun) : gun_(gun) {}

    // Stops the part (keyed by this controller); firing state 0.
    void Attach(OBJECT& part) override;
    // Lets the part run while the gun fires; answers 1.
    int Process(OBJECT& part) override;
    bool Firing() const { return firing_ != 0; }

private:
    AI::GUNBASE* gun_;
    unsigned char firing_ = 0;
};

// Adds (on) or withdraws the requester key of the part and its descendants:
// while any key is set their particle systems stop emitting and their
// sounds stop.
void SetActiveFor(OBJECT& part, bool on, const void* key);
