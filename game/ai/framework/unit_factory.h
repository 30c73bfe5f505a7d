#pragma once

// The unit types of the computer units: each type is a UNITFACTORYI
// registered by its name in one program-wide registry, from which missions
// and scripts create units by name. A name finds the type whose name is a
// prefix of it ("FIGHTER1-us" finds "FIGHTER1"); type names must not be
// prefixes of one another. Loaders (UNITFACTORYLOADER), one per unit kind,
// register their kind's types when the types are loaded.

#include "base/events/receivers.h"

namespace AI {

class UNITI;

class UNITFACTORYI {
public:
    UNITFACTORYI() = default;
    UNITFACTORYI(const UNITFACTORYI&) = delete;
    UNITFACTORYI& operator=(const UNITFACTORYI&) = delete;
    // Leaves the registry when still registered (without Release).
    virtual ~UNITFACTORYI();

    // Disposes of the factory when it leaves the registry: a factory the
    // registry owns deletes itself, one owned elsewhere does nothing.
    virtual void Release() {}
    virtual void DestroyUnit(UNITI* unit);
    // A unit of this type: owner may be null, param is the caller's choice
    // (planes: a count, non-zero asks for a group), name the full text the
    // type was found by. Null when none can be made.
    virtual UNITI* CreateUnit(UNITI* owner, int param, const char* name) = 0;
    virtual const char* GetName() const = 0;

    // Registers the factory under its name (a second call does nothing). A
    // registered factory whose name is a prefix of this one's (equal names
    // included) is replaced: this one takes its number and it is released.
    void Register();
    // Leaves the registry when registered, then Release in every case.
    void Unregister();
    bool IsRegistered() const { return registered_; }
    int Number() const { return number_; }

private:
    bool registered_ = false;
    int number_ = -1;
};

// The factory whose name is a prefix of name; null when none.
UNITFACTORYI* FindUnitFactory(const char* name);
// The registered types' count (also the next type number).
int UnitTypeCount();
// A unit made by the type the name finds; null while creation is switched
// off or when no type is found.
UNITI* CreateUnitByTypeName(const char* name, UNITI* owner, int param);
void SetUnitCreationOff(bool off);
// Unregisters every type, then runs every loader from the newest.
void LoadAllUnitTypes();
void ClearAllUnitTypes();

class UNITFACTORYLOADER {
public:
    UNITFACTORYLOADER();
    UNITFACTORYLOADER(const UNITFACTORYLOADER&) = delete;
    UNITFACTORYLOADER& operator=(const UNITFACTORYLOADER&) = delete;
    virtual ~UNITFACTORYLOADER();
    // Registers a factory for each type of the kind.
    virtual void Load() = 0;

private:
    friend void LoadAllUnitTypes();
    struct LINK : GAME::DOUBLELINKED {
        UNITFACTORYLOADER* owner = nullptr;
    };
    LINK link_;
};

// Case-sensitive match of the whole text: '*' any run (also none), '?' any
// one character.
bool WildcardMatch(const char* pattern, const char* text);
// The side a unit's name gives by its ending: "-us" 0, "-su" 2, "-gb" 1,
// "-ge" 3, "-jp" 4 (lower case only); -1 for none or no name.
int CountryFromUnitName(const char* name);

}  // namespace AI
