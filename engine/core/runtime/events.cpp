#include "core/runtime/events.h"

#include "core/runtime/static_object_notes.h"
#include "core/runtime/thunks.h"
#include "core/text/strings.h"

namespace CORE {

EVENT_CHANNEL* GetNamedChannel(const std::type_info& type) {
    // Every event type has its own name: the receiver type's name and a
    // suffix naming the ring.
    const STRING name = STRING(type.name()) + "::RING";
    void** cell = CreatePointerThunk(name.c_str(), nullptr);
    if (!*cell) {
        // The head lives to the end of the program, like the cell.
        auto* head = new EVENT_CHANNEL();
        *cell = head;
        NoteStaticObject(head);
    }
    return static_cast<EVENT_CHANNEL*>(*cell);
}

}  // namespace CORE
