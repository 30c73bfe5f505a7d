/*
 * Reads and writes text values under one key of the platform's settings store. The constructor
 * makes sure the key exists or throws; afterwards the object holds just the path, so each query
 * and write passes it to the store again.
 */
#include "core/runtime/registry_key.h"

#include "platform/storage/settings_store.h"

WIN32_REGISTRY_KEY_HELPER::WIN32_REGISTRY_KEY_HELPER(const CORE::STRING& path, bool create) : path_(path) {
    const bool exists =
        platform::SettingsKeyExists(path_.c_str()) || (create && platform::CreateSettingsKey(path_.c_str()));
    if (!exists) {
        OXLIN_THROW(RegistryKeyNotFound(
            CORE::STRING().Format("%s: cant %s registry key\n", path_.c_str(), create ? "create" : "open")));
    }
}

CORE::STRING WIN32_REGISTRY_KEY_HELPER::QueryString(const char* name, const char* defaultText, bool create,
                                                    int* done) const {
    int ignored;
    int& found = done ? *done : ignored;
    // Cleared before the lookup and set only for a value that was already there: a default stored
    // by this call still answers 0, the next query 1.
    found = 0;
    name = name ? name : "";
    if (const auto value = platform::ReadSettingsValue(path_.c_str(), name)) {
        found = 1;
        return value->c_str();
    }
    if (!create)
        return defaultText;
    if (!SetString(name, defaultText))
        return CORE::STRING();
    // Read back, so the caller gets what the store now holds.
    const auto stored = platform::ReadSettingsValue(path_.c_str(), name);
    return stored ? stored->c_str() : "";
}

bool WIN32_REGISTRY_KEY_HELPER::SetString(const char* name, const char* value) const {
    return platform::WriteSettingsValue(path_.c_str(), name ? name : "", value ? value : "");
}
