/*
 * Reader factories collect on a pending list as they are constructed, and a start-up hook later
 * moves them into the hash where CreateObject looks up their keys. Until that move a factory
 * cannot be found by key. Lookups and counts test that their container exists and otherwise answer
 * as if it were empty, while Register needs the registry to exist already.
 */
#include "xobject/special_registry.h"

#include "core/containers/array.h"
#include "core/containers/string_hash.h"
#include "core/runtime/exception.h"
#include "core/runtime/object_readers_finalize.h"
#include "core/runtime/wakeup.h"

namespace {

using REGISTRY = CORE::STRING_HASH<SPECREG::RAW_FACTORY*, 10>;
using PENDING = CORE::ARRAY<SPECREG::RAW_FACTORY*>;

// Both containers hold plain pointers and delete nothing, so a factory has to leave them before it
// dies, which its destructor sees to.
WAKEUP<REGISTRY, -1> registry;
WAKEUP<PENDING, -1> pending;

// The constant exists for its initialiser, which installs the hook during static initialisation.
[[maybe_unused]] const bool registered = [] {
    *CORE::ObjectReadersFinalizeHook() = &SPECREG::RegisterPending;
    return true;
}();

CORE::STRING KeyOf(const SPECREG::RAW_FACTORY& factory) {
    return SPECREG::MakeKey(factory.GetCategory(), factory.GetClassName());
}

bool RemovePending(SPECREG::RAW_FACTORY* factory) {
    if (!pending.Get())
        return false;
    for (int i = 0; i < pending->Count(); ++i) {
        if ((*pending)[i] == factory) {
            pending->Erase(i);
            return true;
        }
    }
    return false;
}

}  // namespace

namespace SPECREG {

RAW_FACTORY::RAW_FACTORY() {
    AddPending(this);
}

RAW_FACTORY::~RAW_FACTORY() {
    Unregister(this);
}

CORE::STRING MakeKey(const CORE::STRING& category, const CORE::STRING& className) {
    return category + "/" + className;
}

REFERENCEABLE* CreateObject(const CORE::STRING& category, const CORE::STRING& className,
                            GCPTR<VFS::ISTREAM> stream) {
    const CORE::STRING key = MakeKey(category, className);
    RAW_FACTORY** factory = registry.Get() ? registry->Find(key) : nullptr;
    if (factory == nullptr)
        OXLIN_THROW(CORE::ClassNotFoundException(key + ": spec class not found"));
    return (*factory)->Create(std::move(stream));
}

void AddPending(RAW_FACTORY* factory) {
    if (pending.Get())
        pending->Add(factory);
}

void RegisterPending() {
    if (!pending.Get())
        return;
    // Erasing comes after Register so that a throw keeps the refused factory at the head. With
    // keys A, B, A the third raises, leaving two registered and one pending.
    while (!pending->IsEmpty()) {
        Register((*pending)[0]);
        pending->Erase(0);
    }
}

void Register(RAW_FACTORY* factory) {
    const CORE::STRING key = KeyOf(*factory);
    if (registry->Find(key) != nullptr)
        OXLIN_THROW(CORE::DuplicateClassDefinitionException(key + ": duplicate spec class definition"));
    registry->Insert(key, factory);
}

void Unregister(RAW_FACTORY* factory) {
    if (RemovePending(factory) || !registry.Get())
        return;
    bool removed = false;
    // The search goes by pointer because ~RAW_FACTORY calls this when the derived part is already
    // gone, so the pure virtual name getters behind KeyOf can no longer be called.
    registry->RemoveIf([&](const CORE::STRING&, RAW_FACTORY* value) {
        if (removed || value != factory)
            return false;
        removed = true;
        return true;
    });
}

bool IsRegistered(const CORE::STRING& key) {
    return registry.Get() && registry->Find(key) != nullptr;
}

int RegisteredCount() {
    return registry.Get() ? registry->Count() : 0;
}

int PendingCount() {
    return pending.Get() ? pending->Count() : 0;
}

}  // namespace SPECREG

namespace SPECREG {

void RaiseWrongKind(const VFS::ISTREAM& stream, const CORE::STRING& category, const CORE::STRING& className,
                    const char* kind) {
    OXLIN_THROW(CORE::IOException(stream.GetFullName() + ": " + MakeKey(category, className) + " is not a " +
                                  kind + " record"));
}

}  // namespace SPECREG
