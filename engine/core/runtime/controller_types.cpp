/*
 * Numbers controller classes by their position in a list held from level -2, so an id is also the
 * index of its entry.
 */
#include "core/base/fatal_error.h"
#include "core/runtime/controller.h"
#include "core/runtime/wakeup.h"

namespace CONTROLLERQHELPERS {

namespace {

// After the file-system mounts (level -3), before the level-0 registrations.
WAKEUP<TYPE_LIST, -2> typeList;

}  // namespace

int RegisterType(TYPE_LIST& list, const CORE::STRING& className) {
    // Count is read before Add, so the first class gets 0 and the third gets 2.
    const int id = list.Count();
    list.Add(TYPE{className, id});
    return id;
}

int RegisterType(const CORE::STRING& className) {
    if (!typeList.Get())
        CORE::FatalError("%s: controller type registered while the type list is asleep\n", className.c_str());
    return RegisterType(*typeList, className);
}

const TYPE_LIST* GetTypeList() {
    return typeList.Get();
}

}  // namespace CONTROLLERQHELPERS
