#pragma once

// The interfaces through which a lower game module calls up into a higher one
// (or into a subsystem still to come). Each is a struct of virtual functions
// that names itself and carries a version number:
//
//     struct FILM_PLAYER {
//         static constexpr const char* kInterfaceName = "FILM_PLAYER";
//         static constexpr int kInterfaceVersion = 1;
//         virtual ~FILM_PLAYER();
//         virtual bool SaveEditedFilm(const char* path) = 0;
//     };
//
// The shell installs one implementation of each, once, in its start order
// (GAME::Install) and removes them at its end. A module reaches one through
// GAME::Use<T>(): an interface that was never installed, or one installed
// with another version, ends the program through the core's fatal path with
// its name, never a silent no-op.
//
// Each interface type keeps the answer of its last look-up with the table's
// change count at the time; a look-up while the count stands still is one
// integer compare, and any install or removal sends every type to the table
// again.

#include <cstdint>

namespace GAME {
namespace INTERFACES {

inline constexpr int kMaxInterfaces = 160;

// Installs the implementation under the name; fatal when the name is taken
// or the table is full.
void Install(const char* name, int version, void* implementation);
// Removes the name's implementation (nothing when none is installed).
void Remove(const char* name);
// The implementation installed under the name, or null; fatal when it was
// installed with another version. Walks the table by name on every call.
void* Find(const char* name, int version);
[[noreturn]] void Missing(const char* name, int version);

namespace DETAIL {
// Every install and removal moves it; zero while nothing was ever installed
// (the table is empty then).
extern std::uint64_t g_changes;

struct CACHED_LOOKUP {
    std::uint64_t changes = 0;
    void* implementation = nullptr;
};

// One per interface type and thread. Its start (count zero, no
// implementation) is the true answer while nothing was ever installed.
template <class T>
inline thread_local CACHED_LOOKUP t_lookup{};
}  // namespace DETAIL

// Counts every install and removal: a caller that keeps a found
// implementation finds it again once the count moved.
inline unsigned ChangeCount() {
    return static_cast<unsigned>(DETAIL::g_changes);
}

// Find for the interface type T, asking the table only when it changed since
// T's last look-up. A fatal version mismatch is not kept: it is raised again
// on every call.
template <class T>
void* FindCached() {
    DETAIL::CACHED_LOOKUP& lookup = DETAIL::t_lookup<T>;
    const std::uint64_t changes = DETAIL::g_changes;
    if (lookup.changes != changes) {
        lookup.implementation = Find(T::kInterfaceName, T::kInterfaceVersion);
        lookup.changes = changes;
    }
    return lookup.implementation;
}

// The installed names in their order of installation (count, then each).
int InstalledCount();
const char* InstalledName(int index);
int InstalledVersion(int index);

}  // namespace INTERFACES

template <class T>
void Install(T& implementation) {
    INTERFACES::Install(T::kInterfaceName, T::kInterfaceVersion, &implementation);
}

template <class T>
void Remove() {
    INTERFACES::Remove(T::kInterfaceName);
}

template <class T>
bool IsInstalled() {
    return INTERFACES::FindCached<T>() != nullptr;
}

// The implementation when one is installed, else null: an explicit optional
// for a caller to whom absence is a real state (each says which), where
// Use<T>() would be fatal.
template <class T>
T* Installed() {
    return static_cast<T*>(INTERFACES::FindCached<T>());
}

template <class T>
T& Use() {
    void* implementation = INTERFACES::FindCached<T>();
    if (implementation == nullptr)
        INTERFACES::Missing(T::kInterfaceName, T::kInterfaceVersion);
    return *static_cast<T*>(implementation);
}

}  // namespace GAME
