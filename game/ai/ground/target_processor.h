#pragma once

// Target holders and the target processor. A strategy that attacks ground
// or air targets keeps an AI::GRDTARGETHOLDER, which walks its kind's list
// of registered targets one candidate at a time; the program-wide
// AI::TARGETPROCESSOR regulates itself each mission frame and advances the
// holders at most 500 checks a frame, ground and air on alternate frames,
// re-sorting a kind's list by value every 50 of its frames.

#include <cstdint>

#include "ai/framework/regulable.h"
#include "ai/guns/gun_target.h"

namespace AI {

class TARGETPROCESSOR;

class GRDTARGETHOLDER : public GAME::RECEIVER<REMOVEGUNTGT> {
public:
    explicit GRDTARGETHOLDER(TARGET_KIND kind);
    ~GRDTARGETHOLDER() override = default;  // out of the processor's lists

    // The candidate went: the walk moves on.
    void Receive(REMOVEGUNTGT& event) override;
    virtual std::uint32_t GetEnemyMask() const = 0;
    virtual VECTOR3 GetPosition() const = 0;
    virtual float GetRange() const = 0;
    // A walk ran off the end of the target list.
    virtual int OnListEnd() = 0;

    // The next candidate (the list's first without one); OnListEnd's answer
    // when the walk ran off the end, else 0.
    int Advance();
    // The candidate's gun target when it is hostile and within range; null otherwise.
    GUNTARGET* Check() const;
    // Stops watching, leaves the candidate and waits in the served list.
    void Stop();
    TARGET_ENTRY* Candidate() const { return candidate_; }
    TARGET_KIND Kind() const { return kind_; }

private:
    friend class TARGETPROCESSOR;
    struct LINK : GAME::DOUBLELINKED {
        GRDTARGETHOLDER* holder = nullptr;
    };
    TARGET_KIND kind_;
    TARGET_ENTRY* candidate_ = nullptr;
    LINK link_;
};

class TARGETPROCESSOR : public REGULABLE<TARGETPROCESSOR>, public REGULATOR<TARGETPROCESSOR> {
public:
    static constexpr int kChecksPerFrame = 500;
    static constexpr int kSortEvery = 50;

    static TARGETPROCESSOR& Instance();

    using REGULABLE<TARGETPROCESSOR>::Regulate;
    void Regulate(TARGETPROCESSOR& self) override;
    // The holder waits to be served from the next round of its kind.
    void Serve(GRDTARGETHOLDER& holder);
    void MoveToServed(GRDTARGETHOLDER& holder);
    void ProcessKind(TARGET_KIND kind);

    int ChecksLastFrame() const { return checksLastFrame_; }
    int ToServe(TARGET_KIND kind) const;
    // Every holder out of the lists; the alternation and the sort countdowns anew.
    void ResetForTests();

private:
    TARGETPROCESSOR();
    struct LISTS {
        GAME::DOUBLELINKED toServe, served;
    };
    LISTS& ListsOf(TARGET_KIND kind) { return lists_[kind == TARGET_KIND::kAir ? 1 : 0]; }

    LISTS lists_[2];
    bool airNext_ = false;
    int checksLastFrame_ = 0;
};

}  // namespace AI
