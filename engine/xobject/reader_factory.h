#pragma once

// One reader factory per record class, from its category, class name,
// legacy flag and read function:
//     using XRDUMMY_FACTORY6 = XFACTORY<XRDUMMY, "ROBJECT", "RDUMMY6", false, &ReadDummy>;
//     WAKEUP<XRDUMMY_FACTORY6, 0> dummyFactory;

#include <algorithm>
#include <cstddef>

#include "xobject/special_registry.h"

namespace XREADERS {

template <std::size_t N>
struct NAME_LITERAL {
    constexpr NAME_LITERAL(const char (&text)[N]) { std::copy_n(text, N, value); }
    char value[N];
};

template <class NODE, NAME_LITERAL CATEGORY, NAME_LITERAL CLASS, bool LEGACY,
          NODE* (*READ)(const GCPTR<VFS::ISTREAM>&)>
class XFACTORY final : public SPECREG::CFACTORY<NODE> {
public:
    CORE::STRING GetClassName() const override {
        static const CORE::STRING name(CLASS.value);
        return name;
    }
    CORE::STRING GetCategory() const override {
        static const CORE::STRING category(CATEGORY.value);
        return category;
    }
    bool IsLegacy() const override { return LEGACY; }
    NODE* Read(GCPTR<VFS::ISTREAM> stream) override { return READ(stream); }
};

}  // namespace XREADERS
