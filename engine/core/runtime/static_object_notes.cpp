/*
 * Appends kind and address pairs to a static table that needs no constructor, so notes can be
 * taken during static start-up and shut-down too; noteCount is the next free entry.
 */
#include "core/runtime/static_object_notes.h"

namespace CORE {

namespace {

enum NOTE_KIND : int { kReleasedCell = 0, kCreatedOnFirstUse = 2 };

struct STATIC_OBJECT_NOTE {
    int kind;
    const void* object;
};

constexpr int kCapacity = 131072;
STATIC_OBJECT_NOTE notes[kCapacity];
int noteCount = 0;

void Note(int kind, const void* object) {
    if (noteCount < kCapacity)
        notes[noteCount++] = {kind, object};
}

}  // namespace

void NoteStaticObject(const void* object) {
    Note(kCreatedOnFirstUse, object);
}
void NoteStaticObjectReleased(const void* object) {
    Note(kReleasedCell, object);
}

}  // namespace CORE
