#include "scene/records/record_factory.h"

#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "scene/objects/scene_object.h"
#include "vfs/exceptions.h"

CORE::STRING CanonicalRecordPath(const CORE::STRING& path) {
    return CORE::NormalizePathLower(path);
}

void RaiseRecursiveRecord(const CORE::STRING& path) {
    OXLIN_THROW(CORE::IOException(path + ": record refers to itself"));
}

void RaiseWrongRecordKind(const CORE::STRING& category, const CORE::STRING& className) {
    OXLIN_THROW(CORE::ClassNotFoundException(category + "/" + className +
                                             ": class not found for this kind of record"));
}

void RaiseNotAStream(const CORE::STRING& category, const CORE::STRING& className) {
    OXLIN_THROW(CORE::IOException(category + "/" + className + ": record factory needs a stream"));
}

void CheckRecordsFit(VFS::ISTREAM& stream, int count, int size, const char* what) {
    const long long left = static_cast<long long>(stream.GetSize()) - stream.Tell();
    if (static_cast<long long>(count) * size > left) {
        VFS::RaiseIOError("%s: %d %s of at least %d bytes do not fit in the %lld bytes left",
                          stream.GetFullName().c_str(), count, what, size, left);
    }
}

namespace {

// Deletes the prototypes of one cache when start-up level 0 calms down.
template <class T>
struct FREEHASH_HELPER {
    FREEHASH_HELPER() = default;
    FREEHASH_HELPER(const FREEHASH_HELPER&) = delete;
    FREEHASH_HELPER& operator=(const FREEHASH_HELPER&) = delete;
    ~FREEHASH_HELPER() { PATH_HASH<T*, T*, 10>::Shared().DeleteAll(); }
};

WAKEUP<FREEHASH_HELPER<OBJECT_CONTROLLER>, 0> freeControllerPrototypes;
WAKEUP<FREEHASH_HELPER<ROBJECT>, 0> freeRenderObjectPrototypes;
WAKEUP<FREEHASH_HELPER<OBJECT>, 0> freeObjectPrototypes;

}  // namespace
