#include "console/language/console_registry.h"

#include "console/language/wrappers.h"
#include "core/base/fatal_error.h"
#include "core/containers/string_hash.h"
#include "core/text/text.h"

namespace CONSOLE {

namespace {

using TABLE = CORE::STRING_HASH<REGISTER_VARIABLE*>;

// Made on first use and never destroyed, so that static objects may register
// and unregister from their constructors and destructors in any order.
TABLE& Registry() {
    static TABLE* const table = new TABLE();
    return *table;
}

bool HasWildcards(const char* pattern) {
    for (; *pattern != '\0'; ++pattern) {
        if (*pattern == '*' || *pattern == '?')
            return true;
    }
    return false;
}

void DeleteEntry(REGISTER_VARIABLE* entry) {
    delete entry->wrapper;
    delete entry;
}

}  // namespace

VARIABLE_WRAPPER* REGISTER_VARIABLE::AsVariable() const {
    return dynamic_cast<VARIABLE_WRAPPER*>(wrapper);
}

CORE::STRING REGISTER_VARIABLE::GetValue() const {
    CORE::STRING value;
    if (VARIABLE_WRAPPER* variable = AsVariable())
        variable->GetValue(value);
    return value;
}

void REGISTER_VARIABLE::Invoke(const CORE::STRING& text) const {
    wrapper->Invoke(text);
}

void RegisterVariable(const CORE::STRING& name, const CORE::STRING& description,
                      const FUNCTION_WRAPPER& wrapper, int saved, int reserved) {
    TABLE& table = Registry();
    if (table.Find(name) != nullptr)
        CORE::FatalError("%s: variable is already registered\n", name.c_str());
    auto* entry = new REGISTER_VARIABLE{name, description, wrapper.Clone(), saved, reserved};
    table.Insert(name, entry);
}

VARIABLE_LIST FindVariables(const CORE::STRING& pattern) {
    VARIABLE_LIST found;
    if (!HasWildcards(pattern)) {
        if (REGISTER_VARIABLE* entry = FindVariable(pattern))
            found.Add(entry);
        return found;
    }
    const TABLE& table = Registry();
    for (int i = TABLE::BucketCount() - 1; i >= 0; --i) {
        for (const TABLE::ENTRY& entry : table.Bucket(i)) {
            if (CORE::MatchWildcard(pattern, entry.key))
                found.Add(entry.value);
        }
    }
    return found;
}

REGISTER_VARIABLE* FindVariable(const CORE::STRING& name) {
    REGISTER_VARIABLE** entry = Registry().Find(name);
    return entry != nullptr ? *entry : nullptr;
}

void UnregisterVariables(const CORE::STRING& pattern) {
    // Names first, then each removed by its exact name, last match first.
    const VARIABLE_LIST matches = FindVariables(pattern);
    CORE::ARRAY<CORE::STRING> names;
    for (REGISTER_VARIABLE* entry : matches) names.Add(entry->name);
    TABLE& table = Registry();
    for (int i = names.Count() - 1; i >= 0; --i) {
        REGISTER_VARIABLE* entry = FindVariable(names[i]);
        if (entry == nullptr)
            continue;
        table.Remove(names[i]);
        DeleteEntry(entry);
    }
}

void UnregisterAllVariables() {
    Registry().RemoveIf([](const CORE::STRING&, REGISTER_VARIABLE* entry) {
        DeleteEntry(entry);
        return true;
    });
}

}  // namespace CONSOLE
