// The manoeuvre registry and the program's table of its factories.

#include "pilots/maneuver_registry.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "pilots/maneuver.h"
#include "pilots/maneuver_table.h"

namespace PILOTS {

namespace {
// Keeps one list of factory pointers ordered by this comparison and answers lookups by bisecting
// it. The constructor copies the pointers, sorts them and refuses duplicate names; Find relies on
// that order, so its own comparison must agree with this one.
bool Before(const MNVRFACTORY* a, const MNVRFACTORY* b) {
    return std::strcmp(a->GetShortName(), b->GetShortName()) < 0;
}
}  // namespace

MNVR_REGISTRY::MNVR_REGISTRY(std::span<const MNVRFACTORY* const> factories)
    : sorted_(factories.begin(), factories.end()) {
    std::sort(sorted_.begin(), sorted_.end(), Before);
    // Sorting puts equal names side by side, so comparing neighbours finds every duplicate; an
    // empty or one-entry table skips the loop.
    for (std::size_t i = 1; i < sorted_.size(); ++i)
        if (std::strcmp(sorted_[i - 1]->GetShortName(), sorted_[i]->GetShortName()) == 0)
            throw std::logic_error(std::string("two manoeuvre factories named ") +
                                   sorted_[i]->GetShortName());
}

const MNVRFACTORY* MNVR_REGISTRY::Find(std::string_view shortName) const {
    const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), shortName,
                                     [](const MNVRFACTORY* f, std::string_view name) {
                                         return std::string_view(f->GetShortName()) < name;
                                     });
    // The bisection yields the first name not below the request, which may be a different, later
    // name, hence the equality test.
    if (at == sorted_.end() || std::string_view((*at)->GetShortName()) != shortName)
        return nullptr;
    return *at;
}

const MNVR_REGISTRY& ManeuverRegistry() {
    static const MNVR_REGISTRY registry(ManeuverFactoryTable());
    return registry;
}

}  // namespace PILOTS
