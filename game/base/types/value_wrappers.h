#pragma once

// The converters of member values: a text wrapper turns one value into text
// and back, a binary wrapper stores one value on a stream. Integers print in
// decimal, flags as TRUE/FALSE, strings between double quotes and
// enumerations by the names of their value-name tables.

#include <memory>

#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "vfs/streams/streams.h"

namespace OTI {

// One entry of a value-name table; a table ends with an entry whose name is
// null. Several names may share a value (the first one prints).
struct VALUE_NAME {
    int value;
    const char* name;
};

// Leading white space, an optional sign, then digits up to the first other
// character; 0 without digits. Overflow wraps as 32-bit arithmetic does.
int DecimalValue(const char* text);
// The flag words: YES/TRUE/ON or any nonzero number give 1; NO/FALSE/OFF or
// exactly "0" give 0; anything else is fatal ("[%s]: is not a boolean constant").
int FlagValue(const CORE::STRING& text);
// The name of the first entry with the value, or null.
const char* NameOfValue(const VALUE_NAME* table, int value);
// The value of the first entry whose name equals the text without case;
// false when none does.
bool ValueOfName(const VALUE_NAME* table, const char* text, int& value);

template <class T>
class TEXT_WRAPPER_BASE {
public:
    virtual ~TEXT_WRAPPER_BASE() = default;
    virtual CORE::STRING ToText(const T& value) const = 0;
    virtual void FromText(T& value, const CORE::STRING& text) const = 0;
};

class INT_TEXT_WRAPPER : public TEXT_WRAPPER_BASE<int> {
public:
    CORE::STRING ToText(const int& value) const override;
    void FromText(int& value, const CORE::STRING& text) const override;
};

// An enumeration in decimal.
template <class E>
class TEXT_WRAPPER_BASE_INT : public TEXT_WRAPPER_BASE<E> {
public:
    CORE::STRING ToText(const E& value) const override {
        return CORE::STRING().Format("%d", static_cast<int>(value));
    }
    void FromText(E& value, const CORE::STRING& text) const override {
        value = static_cast<E>(DecimalValue(text.c_str()));
    }
};

// An int flag: "TRUE" when nonzero, "FALSE" when 0.
class BOOL_TEXT_WRAPPER : public TEXT_WRAPPER_BASE<int> {
public:
    CORE::STRING ToText(const int& value) const override;
    void FromText(int& value, const CORE::STRING& text) const override;
};

// A string between double quotes (quotes inside are not escaped); a text not
// framed by quotes is taken as it stands.
class STRING_TEXT_WRAPPER : public TEXT_WRAPPER_BASE<CORE::STRING> {
public:
    CORE::STRING ToText(const CORE::STRING& value) const override;
    void FromText(CORE::STRING& value, const CORE::STRING& text) const override;
};

// An enumeration by the names of its table, with decimal as the fallback.
template <class E>
class ENUM_TEXT_WRAPPER : public TEXT_WRAPPER_BASE<E> {
public:
    ENUM_TEXT_WRAPPER(const VALUE_NAME* table, std::unique_ptr<TEXT_WRAPPER_BASE_INT<E>> fallback, int names)
        : table_(table), fallback_(std::move(fallback)), names_(names) {}

    CORE::STRING ToText(const E& value) const override {
        const char* name = names_ ? NameOfValue(table_, static_cast<int>(value)) : nullptr;
        return name ? CORE::STRING(name) : fallback_->ToText(value);
    }
    // A text that names no entry is read in decimal (the warning about it has
    // nowhere to go in this program).
    void FromText(E& value, const CORE::STRING& text) const override {
        int named = 0;
        if (ValueOfName(table_, text.c_str(), named))
            value = static_cast<E>(named);
        else
            fallback_->FromText(value, text);
    }

private:
    const VALUE_NAME* table_;
    std::unique_ptr<TEXT_WRAPPER_BASE_INT<E>> fallback_;
    int names_;
};

// Stores one value. The base serves plain values (ints, enumerations), which
// the type model writes as raw bytes without asking the wrapper.
template <class T>
class BINARY_WRAPPER_BASE {
public:
    virtual ~BINARY_WRAPPER_BASE() = default;
    virtual bool IsPlain() const { return true; }
    virtual void Reset(T&) const {}
    virtual void Write(const T&, const GCPTR<VFS::OSTREAM>&) const {}
    virtual void Read(T&, const GCPTR<VFS::ISTREAM>&) const {}
};

template <class E>
class BINARY_WRAPPER_BASE_INT : public BINARY_WRAPPER_BASE<E> {};

// A string: on a stream with a native string pool the 32-bit pool word of
// the string, elsewhere the counted form (VFS::STREAM::WriteCountedString,
// at most 254 characters).
class STRING_BINARY_WRAPPER : public BINARY_WRAPPER_BASE<CORE::STRING> {
public:
    bool IsPlain() const override { return false; }
    void Reset(CORE::STRING& value) const override;
    void Write(const CORE::STRING& value, const GCPTR<VFS::OSTREAM>& stream) const override;
    void Read(CORE::STRING& value, const GCPTR<VFS::ISTREAM>& stream) const override;
};

}  // namespace OTI
