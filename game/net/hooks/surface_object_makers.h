#pragma once

// What the game client asks of the surface units (tanks, vans, cars,
// ships, soldiers: creation-record kinds 3 to 7) to make the copy of an
// object the server announces, and to let it go when the server deletes it;
// the planes' kinds go to NETWORK_OBJECT_MAKERS. The shell installs it.

#include <cstdint>

#include "net/hooks/object_makers.h"

struct SURFACE_OBJECT_MAKERS {
    static constexpr const char* kInterfaceName = "SURFACE_OBJECT_MAKERS";
    static constexpr int kInterfaceVersion = 1;
    static constexpr int kFirstKind = 3;
    static constexpr int kLastKind = 7;
    virtual ~SURFACE_OBJECT_MAKERS();

    static bool IsSurfaceKind(int kind) { return kind >= kFirstKind && kind <= kLastKind; }

    // kind: the record's low 4 bits; camp: bits 4-6 (5 to 7 are no side);
    // owner: the owning client's arena player index; record: the full state
    // of the kind's length. A null object: no copy made.
    virtual NETWORK_OBJECT_MAKERS::MADE MakeObject(int kind, int camp, int owner, int number,
                                                   const std::uint8_t* record, int length) = 0;
    // The server deleted the object: a copy goes, a local unit keeps going
    // without its record.
    virtual void RemoveObject(NET::OBJECT* object) = 0;
};
