#include "core/text/empty_string.h"

const CORE::STRING& GetEmptyString() {
    static const CORE::STRING empty;
    return empty;
}
