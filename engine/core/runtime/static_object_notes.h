#pragma once

namespace CORE {

// A diagnostic record of statically created objects, for inspection in a
// debugger only: objects created on first use (event channel rings,
// singletons) and pointer cells let go at shut-down. Notes beyond the
// table's capacity are dropped.
void NoteStaticObject(const void* object);
void NoteStaticObjectReleased(const void* object);

}  // namespace CORE
