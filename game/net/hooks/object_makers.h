#pragma once

// What the game client asks of the planes and the surface units to make the
// game object of a creation record announced by the server, and to take it
// out of the game when the server deletes it. The shell installs it.

#include <cstdint>
#include <string>

namespace NET {
class OBJECT;
}

struct NETWORK_OBJECT_MAKERS {
    static constexpr const char* kInterfaceName = "NETWORK_OBJECT_MAKERS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~NETWORK_OBJECT_MAKERS();

    struct MADE {
        NET::OBJECT* object = nullptr;
        std::string name;  // the object's name for the object-name table
    };
    // kind: the record's low 4 bits (1 to 8); camp: bits 4-6; player: bit 7;
    // owner: the owning client's arena player index; record: the full state.
    virtual MADE MakeObject(int kind, int camp, bool player, int owner, int number,
                            const std::uint8_t* record, int length) = 0;
    // A pilot's removal when the object has one, else the object deleted.
    virtual void RemoveObject(NET::OBJECT* object) = 0;
};
