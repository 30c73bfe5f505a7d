#pragma once

// The film camera type (1 default, 2 map view, 4 help window, 5 message log
// view) with the use counter of the film view controller and the two locks
// of camera changes. Leaving a type takes its keys away (the map view's
// keys give back the bindings they held and its zoom goes off); entering
// one binds its keys (the map view is marked shown first).

namespace FILM {

class FILM_CAMERA {
public:
    // What a type change does outside the film: the keys of a type bound
    // and unbound, the map view shown and put away.
    struct SEAMS {
        virtual ~SEAMS() = default;
        virtual void EnterKeys(int type) = 0;
        virtual void LeaveKeys(int type) = 0;
        virtual void MapShown(bool shown) = 0;
    };

    explicit FILM_CAMERA(SEAMS& seams) : seams_(seams) {}

    // False, changing nothing, while changes are locked, or for any type but
    // the help window under the second lock. A change without keep lowers
    // the use counter (not below 0); one with keep sets a counter of 0 to 1.
    bool Set(int type, bool keep);
    // Back to the default type (lowering the counter); nothing when there.
    void Reset();
    void SetLocks(bool changes, bool allButHelp) {
        locked_ = changes;
        lockedButHelp_ = allButHelp;
    }
    int Type() const { return type_; }
    int UseCount() const { return uses_; }

private:
    void Leave();
    void Enter();
    void LowerUses() {
        if (uses_ > 0)
            --uses_;
    }

    SEAMS& seams_;
    int type_ = 1;
    int uses_ = 0;
    bool locked_ = false;
    bool lockedButHelp_ = false;
};

}  // namespace FILM
