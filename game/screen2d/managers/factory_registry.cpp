/*
 * Keeps one process-wide list of families, each with pointers to the factories registered under
 * its name. Constructing a factory finds or makes its family and joins it; destroying the factory
 * takes it out, and the family is deleted once its list is empty. Create searches the same list to
 * pick the factory that builds the product.
 */
#include "screen2d/managers/factory_registry.h"

#include <cstring>

#include "base/checksums.h"
#include "core/containers/array.h"

namespace W3::FACTORY {

class FAMILY {
public:
    FAMILY(const char* name) : name(name), hash(GAME::Crc32NoCase(name)) {}
    CORE::STRING name;
    std::uint32_t hash;
    CORE::ARRAY<FACTORY_BASE*> factories;
};

namespace {

// Families of the program; made on first use, never freed before exit so
// that factories of static holders may leave in any order.
CORE::ARRAY<FAMILY*>& Families() {
    static auto* families = new CORE::ARRAY<FAMILY*>;
    return *families;
}

FAMILY* FindFamily(const char* name) {
    const std::uint32_t hash = GAME::Crc32NoCase(name);
    for (FAMILY* family : Families())
        if (family->hash == hash)
            return family;
    return nullptr;
}

}  // namespace

FACTORY_BASE::FACTORY_BASE(const char* familyName, const char* className) : className_(className) {
    family_ = FindFamily(familyName);
    if (!family_) {
        family_ = new FAMILY(familyName);
        Families().Add(family_);
    }
    // Only the pointer is stored: the factory still belongs to whoever constructed it, and its
    // destructor must run to take it out again.
    family_->factories.Add(this);
}

FACTORY_BASE::~FACTORY_BASE() {
    CORE::ARRAY<FACTORY_BASE*>& list = family_->factories;
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] == this) {
            list.Erase(i);
            break;
        }
    if (!list.IsEmpty())
        return;
    CORE::ARRAY<FAMILY*>& families = Families();
    for (int i = 0; i < families.Count(); ++i)
        if (families[i] == family_) {
            families.Erase(i);
            break;
        }
    delete family_;
}

OBJECT* Create(const char* familyName, const char* className, const OBJECT::PARAMS* params) {
    FAMILY* family = FindFamily(familyName);
    if (!family)
        return nullptr;
    // The first match in list order wins when two factories carry the same class name.
    for (FACTORY_BASE* factory : family->factories)
        if (std::strcmp(factory->ClassName().c_str(), className) == 0)
            return factory->Create(params);
    return nullptr;
}

int FamilyCount() {
    return Families().Count();
}

}  // namespace W3::FACTORY
