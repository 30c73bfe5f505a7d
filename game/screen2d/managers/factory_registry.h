#pragma once

// Objects made by name: a family (the name of the products' base class)
// holds the factories of its classes; W3::FACTORY::Create finds the family by
// the case-blind checksum of its name and the factory by its exact class
// name. Factories register themselves when constructed (normally from a
// WAKEUP holder at level 0) and leave when destroyed; a family goes with its
// last factory.
//
//     W3::FACTORY::OBJECT::TPARAMS<const char*> params("FONTS\\small.fnp");
//     auto* font = W3::FACTORY::CreateAs<SCREEN_FONT>("SCREEN_FONT", "ScreenFontSimple", &params);

#include "core/text/strings.h"

namespace W3::FACTORY {

class OBJECT {
public:
    virtual ~OBJECT() = default;

    struct PARAMS {
        virtual ~PARAMS() = default;
    };
    template <class T>
    struct TPARAMS : PARAMS {
        explicit TPARAMS(T v) : value(v) {}
        T value;
    };
};

class FAMILY;

class FACTORY_BASE {
public:
    FACTORY_BASE(const char* familyName, const char* className);
    FACTORY_BASE(const FACTORY_BASE&) = delete;
    FACTORY_BASE& operator=(const FACTORY_BASE&) = delete;
    virtual ~FACTORY_BASE();

    virtual OBJECT* Create(const OBJECT::PARAMS* params) = 0;
    const CORE::STRING& ClassName() const { return className_; }

private:
    FAMILY* family_ = nullptr;
    CORE::STRING className_;
};

// A new product, or null when the family or the class is unknown.
OBJECT* Create(const char* familyName, const char* className, const OBJECT::PARAMS* params);

// The same, typed; null also when the product is not a T (it is deleted).
template <class T>
T* CreateAs(const char* familyName, const char* className, const OBJECT::PARAMS* params = nullptr) {
    OBJECT* object = Create(familyName, className, params);
    T* typed = dynamic_cast<T*>(object);
    if (!typed)
        delete object;
    return typed;
}

// Families registered now (for tests).
int FamilyCount();

}  // namespace W3::FACTORY
