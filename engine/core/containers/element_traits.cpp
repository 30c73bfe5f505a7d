#include "core/containers/element_traits.h"

namespace CORE {

const ELEMENT_TRAITS& FALSE_TYPE_TRAITS::Instance() {
    static constexpr FALSE_TYPE_TRAITS instance;
    return instance;
}

}  // namespace CORE
