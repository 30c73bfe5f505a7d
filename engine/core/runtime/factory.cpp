/*
 * Maps keys such as "BITMAPI3/TGA" to factories and creates objects through them. A factory enters
 * the table when the registration event first reaches it, not in its constructor, where its pure
 * virtual names could not yet be called. Its destructor takes it out again.
 */
#include "core/runtime/factory.h"

#include "core/base/fatal_error.h"
#include "core/containers/string_hash.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"

namespace CORE {

namespace {

constexpr int kFactoryRegistryLevel = -99999;

// group/class -> factory. The registry does not own the factories.
using FACTORY_TABLE = STRING_HASH<RAW_FACTORY*>;

WAKEUP<FACTORY_TABLE, kFactoryRegistryLevel> factoryRegistry;

STRING MakeKey(const STRING& group, const STRING& className) {
    return group + "/" + className;
}

}  // namespace

RAW_FACTORY::~RAW_FACTORY() {
    if (registered_)
        UnregisterFactory(this);
}

void RAW_FACTORY::OnEvent(REGISTER_FACTORIES_EVENT*) {
    Register();
}

void RAW_FACTORY::Register() {
    if (registered_)
        return;
    // Stays set if RegisterFactory throws on a duplicate key, so later events do not try again.
    registered_ = true;
    RegisterFactory(this);
}

void RegisterFactory(RAW_FACTORY* factory) {
    const STRING key = MakeKey(factory->GetGroupName(), factory->GetClassName());
    if (WAKEUP_BASE::GetCurrentLevel() < kFactoryRegistryLevel || !factoryRegistry.Get()) {
        Panic(1, "unexpected factory creation, [%s]", key.c_str());
    }
    if (factoryRegistry->Find(key))
        OXLIN_THROW(DuplicateClassDefinitionException(key + ": duplicate class definition"));
    factoryRegistry->Insert(key, factory);
}

void UnregisterFactory(RAW_FACTORY* factory) {
    if (!factoryRegistry.Get())
        return;
    // Compared by pointer: the derived names are gone when the base destructor runs, and a
    // rejected duplicate must not remove the first factory's entry.
    factoryRegistry->RemoveIf([factory](const STRING&, RAW_FACTORY* value) { return value == factory; });
}

RAW_FACTORY* FindFactory(const STRING& group, const STRING& className) {
    if (!factoryRegistry.Get())
        return nullptr;
    RAW_FACTORY** found = factoryRegistry->Find(MakeKey(group, className));
    return found ? *found : nullptr;
}

void* CreateObject(const STRING& group, const STRING& className, GCPTR<REFERENCEABLE> argument) {
    RAW_FACTORY* factory = FindFactory(group, className);
    if (!factory)
        OXLIN_THROW(ClassNotFoundException(MakeKey(group, className) + ": class not found"));
    // For a CFACTORY<T> the void pointer comes from a T*, so cast it back to that same T.
    return factory->Create(std::move(argument));
}

}  // namespace CORE
