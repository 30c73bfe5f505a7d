#pragma once

// The typed value slot a control carries for the option screens: one value
// of a fixed type behind a small interface, so a screen can read or write
// it knowing only the control. The toolkit's controls only make and destroy
// their slots; reads and writes of another type are refused.

#include <typeinfo>

#include "core/text/strings.h"

namespace UI {

class VALUE {
public:
    VALUE() = default;
    VALUE(const VALUE&) = delete;
    VALUE& operator=(const VALUE&) = delete;
    virtual ~VALUE() = default;

    // Whether the held value is of the type described.
    virtual bool IsType(const std::type_info& type) const = 0;
    // Reserved; always 0.
    virtual int Reserved() const { return 0; }

    // The held value when it is a T, else null.
    template <class T>
    T* GetAs() {
        return IsType(typeid(T)) ? static_cast<T*>(Get()) : nullptr;
    }
    // Copies a T in; false (and nothing changed) when another type is held.
    template <class T>
    bool SetAs(const T& value) {
        if (!IsType(typeid(T)))
            return false;
        Set(&value);
        return true;
    }

protected:
    // Copies a value of the held type in from its address.
    virtual void Set(const void* value) = 0;
    // The address of the held value.
    virtual void* Get() = 0;
};

template <class T>
class VALUET final : public VALUE {
public:
    VALUET() = default;
    explicit VALUET(const T& initial) : value(initial) {}

    bool IsType(const std::type_info& type) const override { return type == typeid(T); }

    T value{};

protected:
    void Set(const void* from) override { value = *static_cast<const T*>(from); }
    void* Get() override { return &value; }
};

}  // namespace UI
