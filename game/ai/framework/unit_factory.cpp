/*
 * Keeps the program-wide list of unit types, creates units through it, and also holds the
 * construction, destruction and removal watchers of UNITI. Loaders link themselves into a list as
 * they are constructed; LoadAllUnitTypes empties the registry and then lets each linked loader
 * register its factories again. CreateUnitByTypeName finds a factory by name prefix and hands it
 * the full name, so the factory still sees the ending.
 */
#include "ai/framework/unit_factory.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ai/framework/task.h"
#include "ai/framework/unit.h"
#include "ai/framework/unit_tree.h"

namespace AI {
namespace {

struct REGISTRY {
    // Few types (at most a few hundred): a plain list searched by prefix.
    std::vector<UNITFACTORYI*> factories;
    // Equals the list's size between calls; a replacement in Register takes one out and puts one
    // in, so it leaves this alone.
    int count = 0;
    bool creationOff = false;
};

// Kept to the program's very end: factories owned by other static objects
// may leave it while those are destroyed at exit.
REGISTRY& Registry() {
    static REGISTRY& registry = *new REGISTRY;
    return registry;
}

GAME::DOUBLELINKED& Loaders() {
    // Built inside the first loader's constructor, so static loaders can link in any start-up
    // order and are destroyed before the head.
    static GAME::DOUBLELINKED head;
    return head;
}

bool IsPrefixOf(const char* prefix, const char* text) {
    return std::strncmp(prefix, text, std::strlen(prefix)) == 0;
}

void Remove(UNITFACTORYI* factory) {
    auto& list = Registry().factories;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == factory) {
            list.erase(it);
            return;
        }
}

}  // namespace

UNITI::UNITI() : top_(&IdleTask()), handle_(UNIT_TREE::Enter(this)) {}

UNITI::~UNITI() {
    // Watchers are told while the handle still finds the unit, but the derived destructors have
    // already run by then.
    NotifyGunTargetRemoved();
    UNIT_TREE::Leave(handle_);
}

void UNITI::AddRemovalWatcher(REMOVAL_WATCHER& watcher) {
    if (std::find(removalWatchers_.begin(), removalWatchers_.end(), &watcher) == removalWatchers_.end())
        removalWatchers_.push_back(&watcher);
}

void UNITI::RemoveRemovalWatcher(REMOVAL_WATCHER& watcher) {
    removalWatchers_.erase(std::remove(removalWatchers_.begin(), removalWatchers_.end(), &watcher),
                           removalWatchers_.end());
}

void UNITI::NotifyGunTargetRemoved() {
    std::vector<REMOVAL_WATCHER*> told;
    // Emptying the member first means callbacks may add or remove watchers without disturbing the
    // loop below.
    told.swap(removalWatchers_);
    for (REMOVAL_WATCHER* watcher : told) watcher->OnGunTargetRemoved(*this);
}

UNITFACTORYI::~UNITFACTORYI() {
    if (registered_) {
        // Goes by address, since the derived GetName can no longer be called from this destructor.
        Remove(this);
        --Registry().count;
    }
}

void UNITFACTORYI::DestroyUnit(UNITI* unit) {
    delete unit;
}

void UNITFACTORYI::Register() {
    if (registered_)
        return;
    REGISTRY& registry = Registry();
    UNITFACTORYI* old = FindUnitFactory(GetName());
    if (old != nullptr) {
        // The number passes on and the count stays: with five types, one that replaces number 2
        // becomes number 2 and the count is still five.
        number_ = old->number_;
        Remove(old);
        old->registered_ = false;
        registry.factories.push_back(this);
        registered_ = true;
        // Last, because it may delete old; with registered_ already cleared, that destructor
        // leaves the list and the count alone.
        old->Release();
        return;
    }
    number_ = registry.count++;
    registry.factories.push_back(this);
    registered_ = true;
}

void UNITFACTORYI::Unregister() {
    if (registered_) {
        Remove(this);
        registered_ = false;
        --Registry().count;
    }
    // May delete this factory, so no member is touched after it.
    Release();
}

UNITFACTORYI* FindUnitFactory(const char* name) {
    if (name == nullptr)
        return nullptr;
    for (UNITFACTORYI* factory : Registry().factories)
        if (IsPrefixOf(factory->GetName(), name))
            return factory;
    return nullptr;
}

int UnitTypeCount() {
    return Registry().count;
}

UNITI* CreateUnitByTypeName(const char* name, UNITI* owner, int param) {
    // The switch is read only here; calling CreateUnit on a factory directly does not consult it.
    if (Registry().creationOff)
        return nullptr;
    UNITFACTORYI* factory = FindUnitFactory(name);
    return factory != nullptr ? factory->CreateUnit(owner, param, name) : nullptr;
}

void SetUnitCreationOff(bool off) {
    Registry().creationOff = off;
}

void ClearAllUnitTypes() {
    // Unregister may delete the factory: always take the front again.
    while (!Registry().factories.empty()) Registry().factories.front()->Unregister();
}

void LoadAllUnitTypes() {
    ClearAllUnitTypes();
    GAME::DOUBLELINKED& head = Loaders();
    for (GAME::DOUBLELINKED* p = head.next; p != &head;) {
        // Taken before Load, so the walk goes on even if the loader unlinks itself there.
        GAME::DOUBLELINKED* next = p->next;
        static_cast<UNITFACTORYLOADER::LINK*>(p)->owner->Load();
        p = next;
    }
}

UNITFACTORYLOADER::UNITFACTORYLOADER() {
    link_.owner = this;
    link_.LinkAfter(Loaders());
}

UNITFACTORYLOADER::~UNITFACTORYLOADER() = default;

bool WildcardMatch(const char* pattern, const char* text) {
    const char* p = pattern;
    const char* t = text;
    const char* star = nullptr;   // the pattern just after the last '*'
    const char* retry = nullptr;  // where the text resumes after a mismatch
    while (*t != 0) {
        if (*p == '*') {
            ++p;
            if (*p == 0)
                return true;
            // The star first stands for nothing; each later mismatch returns here and lets it
            // swallow one more character. "*-us" on "a-b-us" fails at "a", then at "b" after the
            // first "-", and matches from the second "-".
            star = p;
            retry = t + 1;
        } else if (*p != 0 && (*p == '?' || *p == *t)) {
            ++p;
            ++t;
        } else if (star != nullptr) {
            p = star;
            t = retry++;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == 0;
}

int CountryFromUnitName(const char* name) {
    if (name == nullptr)
        return -1;
    static const struct {
        const char* pattern;
        int country;
    } kEndings[] = {{"*-us", 0}, {"*-su", 2}, {"*-gb", 1}, {"*-ge", 3}, {"*-jp", 4}};
    // Only the very end counts: "A-us-gb" fails "*-us" because text is left over, and gives 1
    // through "*-gb".
    for (const auto& ending : kEndings)
        if (WildcardMatch(ending.pattern, name))
            return ending.country;
    return -1;
}

}  // namespace AI
