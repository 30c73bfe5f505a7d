/*
 * Keeps one text on the heap that is never deleted, so static destructors can still use it.
 */
#include "core/runtime/reader_description.h"

namespace CORE {

STRING& LastImageReaderDescription() {
    static STRING* description = new STRING();
    return *description;
}

}  // namespace CORE
