#pragma once

// A small variant holding one value of any copyable type, cloned on copy and
// compared by value. The window parameters hold texts in it.

#include <memory>
#include <typeinfo>
#include <utility>

#include "core/runtime/exception.h"

namespace GUI {

class any2 {
public:
    class placeholder {
    public:
        virtual ~placeholder() = default;
        virtual const std::type_info& type() const = 0;
        virtual placeholder* clone() const = 0;
        virtual bool equals(const placeholder& other) const = 0;
    };

    template <class T>
    class holder : public placeholder {
    public:
        explicit holder(const T& value) : held(value) {}
        const std::type_info& type() const override { return typeid(T); }
        placeholder* clone() const override { return new holder(held); }
        bool equals(const placeholder& other) const override {
            const auto* same = dynamic_cast<const holder*>(&other);
            return same != nullptr && same->held == held;
        }
        T held;
    };

    any2() = default;
    template <class T>
    any2(const T& value) : content_(new holder<T>(value)) {}
    any2(const any2& other) : content_(other.content_ ? other.content_->clone() : nullptr) {}
    any2(any2&& other) noexcept = default;
    any2& operator=(const any2& other) {
        any2(other).swap(*this);
        return *this;
    }
    any2& operator=(any2&& other) noexcept = default;

    void swap(any2& other) noexcept { content_.swap(other.content_); }
    bool empty() const { return !content_; }
    // The held type; typeid(void) when empty.
    const std::type_info& type() const { return content_ ? content_->type() : typeid(void); }
    const placeholder* content() const { return content_.get(); }

private:
    std::unique_ptr<placeholder> content_;
};

// The same object, both empty, or equal held values.
bool operator==(const any2& a, const any2& b);

class bad_any2_cast : public std::bad_cast {
public:
    const char* what() const noexcept override;
};

// A copy of the held value; bad_any2_cast when the value is empty or of another type.
template <class T>
T any2_cast(const any2& value) {
    const auto* held = dynamic_cast<const any2::holder<T>*>(value.content());
    if (held == nullptr)
        throw bad_any2_cast();
    return held->held;
}

// Readable name of a held type ("void" for an empty value).
const char* HeldTypeName(const any2& value);

}  // namespace GUI
