#include "core/runtime/thunks.h"

#include "core/base/fatal_error.h"
#include "core/containers/string_hash.h"
#include "core/memory/allocator.h"
#include "core/runtime/static_object_notes.h"
#include "core/runtime/wakeup.h"

namespace CORE {

namespace {

constexpr int kThunkRegistryLevel = -666666;

// Name -> thunk. Entries stay until the level calms down at shut-down.
using THUNK_TABLE = STRING_HASH<GCPTR<Thunk>>;

WAKEUP<THUNK_TABLE, kThunkRegistryLevel> thunkRegistry;

// Answers the table, or null after shut-down; a panic before start-up.
THUNK_TABLE* GetThunkTable(const char* what, const char* name) {
    if (WAKEUP_BASE::GetCurrentLevel() < kThunkRegistryLevel)
        Panic(1, "%s [%s]", what, name);
    return thunkRegistry.Get();
}

// The thunk under name, made by make() when there is none yet.
template <class MAKE>
Thunk& FindOrAdd(THUNK_TABLE& table, const char* name, MAKE make) {
    GCPTR<Thunk>* found = table.Find(name);
    if (!found)
        found = &table.Insert(STRING(name), GCPTR<Thunk>(make()));
    return **found;
}

[[noreturn]] void FailMixedKinds(const char* what, const char* name) {
    FatalError("%s [%s]: the name belongs to a thunk of the other kind\n", what, name);
}

void** NewCell(void* initial) {
    void** cell = static_cast<void**>(Allocate(sizeof(void*)));
    *cell = initial;
    return cell;
}

}  // namespace

Thunk* Thunk::ForFunction(THUNK_FUNCTION function) {
    Thunk* thunk = new Thunk();
    thunk->function_ = function;
    return thunk;
}

Thunk* Thunk::ForPointer(void* initial) {
    Thunk* thunk = new Thunk();
    thunk->cell_ = NewCell(initial);
    return thunk;
}

Thunk::~Thunk() {
    if (cell_)
        NoteStaticObjectReleased(cell_);
}

THUNK_FUNCTION CreateThunk(const char* name, THUNK_FUNCTION function) {
    THUNK_TABLE* table = GetThunkTable("CreateThunk", name);
    if (!table)
        return function;
    Thunk& thunk = FindOrAdd(*table, name, [function] { return Thunk::ForFunction(function); });
    if (thunk.IsPointerThunk())
        FailMixedKinds("CreateThunk", name);
    return thunk.GetFunction();
}

void** CreatePointerThunk(const char* name, void* initial) {
    THUNK_TABLE* table = GetThunkTable("CreatePointerThunk", name);
    if (!table) {
        // After shut-down: a private cell, kept to the end like every cell.
        void** cell = NewCell(initial);
        NoteStaticObject(cell);
        return cell;
    }
    Thunk& thunk = FindOrAdd(*table, name, [initial] { return Thunk::ForPointer(initial); });
    if (!thunk.IsPointerThunk())
        FailMixedKinds("CreatePointerThunk", name);
    return thunk.GetCell();
}

}  // namespace CORE
