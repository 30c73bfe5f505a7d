/*
 * Binds a name to an integer through a wrapper handed to the table; the first binding of a name
 * stays.
 */
#include "mission/core/mission_variables.h"

#include <memory>

#include "defs/named_values.h"

int AddIntVariable(W3::NAMED_VALUES& table, std::int32_t* target, const char* name) {
    if (table.Find(name) != nullptr)
        return 0;
    table.Add(std::make_unique<W3::VALUE_PT_NAME_HASH<int>>(target, name));
    return 1;
}
