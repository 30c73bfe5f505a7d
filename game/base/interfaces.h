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

namespace GAME {
namespace INTERFACES {

inline constexpr int kMaxInterfaces = 160;

// Installs the implementation under the name; fatal when the name is taken
// or the table is full.
void Install(const char* name, int version, void* implementation);
// Removes the name's implementation (nothing when none is installed).
void Remove(const char* name);
// The implementation installed under the name, or null; fatal when it was
// installed with another version.
void* Find(const char* name, int version);
[[noreturn]] void Missing(const char* name, int version);
// Counts every install and removal: a caller that keeps a found
// implementation finds it again once the count moved.
unsigned ChangeCount();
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
    return INTERFACES::Find(T::kInterfaceName, T::kInterfaceVersion) != nullptr;
}

// The implementation when one is installed, else null: an explicit optional
// for a caller to whom absence is a real state (each says which), where
// Use<T>() would be fatal.
template <class T>
T* Installed() {
    return static_cast<T*>(INTERFACES::Find(T::kInterfaceName, T::kInterfaceVersion));
}

template <class T>
T& Use() {
    void* implementation = INTERFACES::Find(T::kInterfaceName, T::kInterfaceVersion);
    if (implementation == nullptr)
        INTERFACES::Missing(T::kInterfaceName, T::kInterfaceVersion);
    return *static_cast<T*>(implementation);
}

}  // namespace GAME
