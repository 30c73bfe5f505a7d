#pragma once

#include "core/runtime/exception.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"

// A key of the stored settings (platform/settings_store.h, the registry's
// role), held open by a counted object. Values are strings.
class WIN32_REGISTRY_KEY_HELPER : public REFERENCEABLE {
public:
    // Opens the key at path ("Software\Tiv\..."); with create set a missing
    // key is created. Throws RegistryKeyNotFound "<path>: cant open registry
    // key\n" (or "cant create") when there is no key afterwards.
    WIN32_REGISTRY_KEY_HELPER(const CORE::STRING& path, bool create);

    const CORE::STRING& GetPath() const { return path_; }

    // The string value called name. When it exists: its text, and *done = 1.
    // When it does not: the default text, or with create set the default is
    // stored first and read back (the empty text when that fails); *done = 0.
    CORE::STRING QueryString(const char* name, const char* defaultText, bool create, int* done) const;

    // Stores the string value; false when the store could not be written.
    bool SetString(const char* name, const char* value) const;

private:
    CORE::STRING path_;
};

// The key of a stored-settings lookup does not exist and could not be created.
OXLIN_EXCEPTION_CLASS(RegistryKeyNotFound, CORE::IOException);
