#pragma once

// Levelled start-up and shut-down of the engine's static objects.
//
// A static WAKEUP<T,LEVEL> holder only registers itself when it is constructed;
// the engine creates its T (wakes it up) when start-up reaches LEVEL, lowest
// level first, and deletes it (calms it down) at shut-down in the exact
// reverse order. The order in which static constructors run therefore never
// matters: every registry a holder may need lives in a holder of a lower
// level. Typical use, in an anonymous namespace of a .cpp file:
//
//     WAKEUP<MY_REGISTRY, -666> registry;   // created at level -666
//     ... registry.Get() or registry->Find(...) once the level is awake
//
// Levels used by the engine: -666666 thunk registry, -99999 class-factory
// registry and plug-in loaders, -6666 settings subsets, -666 core registries
// (maths levels, codec and file-system registries), -3 mounting points,
// -1 file system, 0 most factories and game registries, 666 the final
// completion of the object-file readers.

#include <climits>

#include "core/base/pre_fatal_hook.h"

namespace CORE {
class DLIST_NODE_BASE;
class WAKEUP_REGISTRY;
}  // namespace CORE

// A registered start-up holder. Constructing one registers it (asleep) in the
// program's registry, or in the given registry; destroying it while its object
// is awake is a fatal error.
class WAKEUP_BASE {
public:
    WAKEUP_BASE();
    explicit WAKEUP_BASE(CORE::WAKEUP_REGISTRY& registry);
    WAKEUP_BASE(const WAKEUP_BASE&) = delete;
    WAKEUP_BASE& operator=(const WAKEUP_BASE&) = delete;
    virtual ~WAKEUP_BASE();

    virtual int GetLevel() const = 0;
    virtual void WakeUp() = 0;
    virtual void CalmDown() = 0;

    // Readable name of the holder's type, for messages ("WAKEUP<FOO, 0>").
    const char* GetTypeName() const;

    // The program's registry (see CORE::WAKEUP_REGISTRY for each operation).
    static void WakeUpAll(int limit);
    static void CalmDownAll(int cutline);
    static void SetBaseline(int level);
    static int GetBaseline();
    static int GetCurrentLevel();

protected:
    // The fatal error of a second wake-up: "WakeUp. <type name>".
    [[noreturn]] void FailDoubleWakeUp() const;

private:
    CORE::WAKEUP_REGISTRY* registry_;
};

// Holder of one T, created with its default constructor when LEVEL wakes and
// deleted when it calms down. Get() is null while asleep.
template <class T, int LEVEL>
class WAKEUP : public WAKEUP_BASE {
public:
    WAKEUP() = default;
    explicit WAKEUP(CORE::WAKEUP_REGISTRY& registry) : WAKEUP_BASE(registry) {}

    int GetLevel() const override { return LEVEL; }
    void WakeUp() override {
        if (object_)
            FailDoubleWakeUp();
        object_ = new T();
    }
    void CalmDown() override {
        delete object_;
        object_ = nullptr;
    }

    T* Get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }

private:
    T* object_ = nullptr;
};

namespace CORE {

// A set of holders with its wake-up state. The program has one, reached
// through Program() and the static operations of WAKEUP_BASE; tests and tools
// may make their own and register holders in it explicitly (holders must be
// destroyed before their registry).
class WAKEUP_REGISTRY {
public:
    // announcements: the channel (CORE::EVENT_CHANNEL) that hears
    // CORE::REGISTER_FACTORIES_EVENT; null means the program-wide channel.
    explicit WAKEUP_REGISTRY(DLIST_NODE_BASE* announcements = nullptr);
    WAKEUP_REGISTRY(const WAKEUP_REGISTRY&) = delete;
    WAKEUP_REGISTRY& operator=(const WAKEUP_REGISTRY&) = delete;
    ~WAKEUP_REGISTRY();

    // The program's registry, made on first use and never destroyed, so that
    // holders may register from any static constructor and unregister from any
    // static destructor.
    static WAKEUP_REGISTRY& Program();

    // Wakes, lowest level first, every sleeping holder whose level is below
    // limit. CORE::REGISTER_FACTORIES_EVENT is sent before the first holder of
    // each new level above -99999 and once after the pass when the current
    // level is above -99999. A sleeping holder below the baseline is fatal.
    void WakeUpAll(int limit);
    // Calms the awake holders down in reverse waking order, leaving those
    // below the baseline awake. An awake holder at or above cutline is fatal.
    void CalmDownAll(int cutline);

    void SetBaseline(int level) { baseline_ = level; }
    int GetBaseline() const { return baseline_; }
    // Highest level woken so far (INT_MIN before the first).
    int GetCurrentLevel() const { return currentLevel_; }
    // Sleeping holders, and awake ones.
    int GetPendingCount() const { return pending_; }
    int GetAwakeCount() const { return live_ - pending_; }

private:
    friend class ::WAKEUP_BASE;
    struct LISTS;

    void Add(WAKEUP_BASE* holder);
    void Remove(WAKEUP_BASE* holder);
    void SortSleeping();
    void AnnounceLevel();

    LISTS* lists_ = nullptr;  // made with the first holder, freed with the last
    DLIST_NODE_BASE* announcements_;
    int live_ = 0;
    int pending_ = 0;
    bool needsSort_ = false;
    int currentLevel_ = INT_MIN;
    int baseline_ = INT_MIN;
};

// Wakes the levels below -6665 once (the baseline then stays at -6665).
void WakeUpEarlyLevels();

// Called once by the program's module start: parses the command line, wakes
// the early levels, loads plug-ins, then wakes level by level up to the top
// (holders made later stay asleep: the baseline is then 0).
void Startup();

// Called once at the end: sends GLOBAL_PREPARE_TO_BE_DEAD_EVENT and
// GLOBAL_GOING_TO_BE_DEAD_EVENT, calms everything down in reverse order, calls
// the final shut-down hook and empties the last image-reader description.
void Shutdown();

// Hook slots set by the engine layer at its start and cleared at its end
// (the pre-fatal hook is in core/base/pre_fatal_hook.h).
CORE_HOOK* EarlyPluginHook();    // called once before the first plug-in scan
CORE_HOOK* FinalShutdownHook();  // called at the end of Shutdown

}  // namespace CORE
