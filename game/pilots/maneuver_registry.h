#pragma once

// The registry of the manoeuvre factories by short name: built once from
// one explicit table (no static-initialisation order), ordered by byte-wise
// comparison of the short names, looked up exactly.

#include <span>
#include <string_view>
#include <vector>

namespace PILOTS {

class MNVRFACTORY;

class MNVR_REGISTRY {
public:
    // Throws std::logic_error when two factories share a short name.
    explicit MNVR_REGISTRY(std::span<const MNVRFACTORY* const> factories);
    // The factory of exactly this short name, or null.
    const MNVRFACTORY* Find(std::string_view shortName) const;
    // Every factory, by short name.
    const std::vector<const MNVRFACTORY*>& Factories() const { return sorted_; }

private:
    std::vector<const MNVRFACTORY*> sorted_;
};

// The program's registry of the forty-nine manoeuvres.
const MNVR_REGISTRY& ManeuverRegistry();

}  // namespace PILOTS
