/*
 * Wakes holders in level order at start-up and calms them in reverse at shut-down. Each
 * WAKEUP_BASE adds itself to a registry when constructed and removes itself when destroyed; in
 * between, the registry moves it between a sleeping and an awake list. WakeUpAll walks the
 * sleeping list up to a limit, CalmDownAll walks the awake list backwards. The baseline guards
 * finished levels: a holder below it may not wake any more and is not calmed. The static functions
 * of WAKEUP_BASE pass their calls to the program-wide registry.
 */
#include "core/runtime/wakeup.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "core/base/debug_output.h"
#include "core/base/fatal_error.h"
#include "core/runtime/events.h"

namespace CORE {

// Levels at and below this one are the registries themselves: no factory can
// be registered before the class-factory registry is awake.
constexpr int kFactoryRegistryLevel = -99999;

// Made by the first Add and deleted when the last holder goes, so users of lists_ must expect
// null.
struct WAKEUP_REGISTRY::LISTS {
    // Removing a holder writes null into its entry; the walks skip nulls.
    std::vector<WAKEUP_BASE*> sleeping;
    // In the order of waking, which CalmDownAll reverses.
    std::vector<WAKEUP_BASE*> awake;
};

namespace {

bool ClearEntry(std::vector<WAKEUP_BASE*>& list, const WAKEUP_BASE* holder) {
    auto found = std::find(list.begin(), list.end(), holder);
    if (found == list.end())
        return false;
    *found = nullptr;
    return true;
}

void DropNulls(std::vector<WAKEUP_BASE*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

}  // namespace

WAKEUP_REGISTRY::WAKEUP_REGISTRY(DLIST_NODE_BASE* announcements) : announcements_(announcements) {}

WAKEUP_REGISTRY::~WAKEUP_REGISTRY() {
    delete lists_;
}

// Made on first use, so static holders can register whatever order the files are initialized in,
// and never deleted, so they can still remove themselves at exit.
WAKEUP_REGISTRY& WAKEUP_REGISTRY::Program() {
    static WAKEUP_REGISTRY* program = new WAKEUP_REGISTRY();
    return *program;
}

void WAKEUP_REGISTRY::Add(WAKEUP_BASE* holder) {
    if (!lists_)
        lists_ = new LISTS();
    lists_->sleeping.push_back(holder);
    ++live_;
    ++pending_;
    needsSort_ = true;
}

void WAKEUP_REGISTRY::Remove(WAKEUP_BASE* holder) {
    if (lists_ && ClearEntry(lists_->sleeping, holder)) {
        --pending_;
    } else if (lists_ && ClearEntry(lists_->awake, holder)) {
        // A holder must be calmed down before it is destroyed; only a sleeping one may go.
        DebugBreak();
        FatalError("wakeup: cool-blooded murderer catched\n");
    }
    if (--live_ == 0) {
        delete lists_;
        lists_ = nullptr;
    }
}

void WAKEUP_REGISTRY::SortSleeping() {
    // Entries are only looked up by value, so the emptied ones can go.
    DropNulls(lists_->sleeping);
    // Stable, so holders of one level wake in the order they were added to the list.
    std::stable_sort(
        lists_->sleeping.begin(), lists_->sleeping.end(),
        [](const WAKEUP_BASE* a, const WAKEUP_BASE* b) { return a->GetLevel() < b->GetLevel(); });
    needsSort_ = false;
}

void WAKEUP_REGISTRY::AnnounceLevel() {
    REGISTER_FACTORIES_EVENT event;
    if (announcements_) {
        subscriber2<REGISTER_FACTORIES_EVENT>::SendOn(*announcements_, event);
    } else {
        subscriber2<REGISTER_FACTORIES_EVENT>::Send(event);
    }
}

// The limit itself is excluded: WakeUpAll(-6665) wakes level -6666 and stops at -6665.
void WAKEUP_REGISTRY::WakeUpAll(int limit) {
    // Also covers the case without lists, since pending_ counts the sleeping holders.
    if (pending_ == 0)
        return;
    if (needsSort_)
        SortSleeping();

    // Holders registered by a WakeUp are appended and visited by this same
    // walk, so the list is indexed afresh on every step.
    for (std::size_t i = 0; i < lists_->sleeping.size(); ++i) {
        WAKEUP_BASE* holder = lists_->sleeping[i];
        if (!holder)
            continue;
        const int level = holder->GetLevel();
        // A holder that registers too late for its level stops the program: with the baseline at
        // 0, level -5 is fatal and level 0 still wakes.
        if (level < baseline_) {
            DebugBreak();
            FatalError("wakeup: it's happened (level:%d baseline:%d) [%s]\n", level, baseline_,
                       holder->GetTypeName());
        }
        if (level >= limit)
            break;
        // Announced first: a receiver that throws leaves this holder asleep.
        if (level != currentLevel_ && level > kFactoryRegistryLevel)
            AnnounceLevel();
        // Cleared before WakeUp runs, so code called from there does not find this holder still
        // asleep.
        lists_->sleeping[i] = nullptr;
        --pending_;
        holder->WakeUp();
        lists_->awake.push_back(holder);
        // A holder added during the walk may have a lower level than those already awake; the
        // current level does not drop for it.
        if (level >= currentLevel_)
            currentLevel_ = level;
    }
    // The loop announces before each new level, so the last level woken still needs its own.
    // Waking 10, 10 and 20 from a lower level announces before the first 10, before 20 and once
    // here.
    if (currentLevel_ > kFactoryRegistryLevel)
        AnnounceLevel();
}

void WAKEUP_REGISTRY::CalmDownAll(int cutline) {
    if (!lists_)
        return;
    for (std::size_t i = lists_->awake.size(); i-- > 0;) {
        WAKEUP_BASE* holder = lists_->awake[i];
        if (!holder)
            continue;
        const int level = holder->GetLevel();
        // The cutline is excluded as well: nothing at or above it may still be awake when the walk
        // reaches it.
        if (level >= cutline) {
            FatalError("calmdown: it's happened (level:%d cutline:%d) [%s]\n", level, cutline,
                       holder->GetTypeName());
        }
        // Levels below the baseline stay awake. Shutdown sets the baseline to INT_MIN first, so
        // that every level is calmed.
        if (level < baseline_)
            continue;
        // Falls to the level being calmed, not below it: after 20 and 10 are calmed it reads 10.
        // GetThunkTable relies on this to tell a calmed registry from one that never woke.
        if (currentLevel_ >= level)
            currentLevel_ = level;
        lists_->awake[i] = nullptr;
        ++pending_;
        holder->CalmDown();
        // Back among the sleepers, the holder can be woken again or destroyed.
        lists_->sleeping.push_back(holder);
        needsSort_ = true;
    }
    if (lists_)
        DropNulls(lists_->awake);
}

}  // namespace CORE

WAKEUP_BASE::WAKEUP_BASE() : WAKEUP_BASE(CORE::WAKEUP_REGISTRY::Program()) {}

WAKEUP_BASE::WAKEUP_BASE(CORE::WAKEUP_REGISTRY& registry) : registry_(&registry) {
    registry_->Add(this);
}

WAKEUP_BASE::~WAKEUP_BASE() {
    registry_->Remove(this);
}

const char* WAKEUP_BASE::GetTypeName() const {
    // Demangled once per type and kept for the rest of the program.
    static auto* names = new std::map<std::type_index, std::string>();
    const std::type_info& type = typeid(*this);
    auto found = names->find(type);
    if (found == names->end()) {
        int status = 0;
        char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        found = names->emplace(type, status == 0 && readable ? readable : type.name()).first;
        // The map keeps its own copy, so the demangler's buffer is freed; free accepts null when
        // demangling failed.
        std::free(readable);
    }
    return found->second.c_str();
}

void WAKEUP_BASE::FailDoubleWakeUp() const {
    CORE::FatalError("WakeUp. %s", GetTypeName());
}

void WAKEUP_BASE::WakeUpAll(int limit) {
    CORE::WAKEUP_REGISTRY::Program().WakeUpAll(limit);
}
void WAKEUP_BASE::CalmDownAll(int cutline) {
    CORE::WAKEUP_REGISTRY::Program().CalmDownAll(cutline);
}
void WAKEUP_BASE::SetBaseline(int level) {
    CORE::WAKEUP_REGISTRY::Program().SetBaseline(level);
}
int WAKEUP_BASE::GetBaseline() {
    return CORE::WAKEUP_REGISTRY::Program().GetBaseline();
}
int WAKEUP_BASE::GetCurrentLevel() {
    return CORE::WAKEUP_REGISTRY::Program().GetCurrentLevel();
}
