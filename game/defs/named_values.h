#pragma once

// Named typed values (namespace W3): values of a known type found by name
// without regard to case, in a table keyed by Crc32NoCase. They carry the
// extra parameters of a game definition and the tunable values of the
// mission's event checkers.

#include <memory>

#include "base/whash.h"
#include "core/containers/array.h"
#include "core/text/strings.h"

namespace W3 {

// A value type: its name and the size of one value.
class TYPE_OBJECT {
public:
    virtual ~TYPE_OBJECT() = default;
    virtual const char* Name() const = 0;
    virtual int Size() const = 0;
};

template <class T>
struct TYPE_INFO {
    // The program's one description of T (int and CORE::STRING).
    static const TYPE_OBJECT& Object();
};

class VALUE {
public:
    VALUE(const TYPE_OBJECT* type, void* data) : type_(type), data_(data) {}
    VALUE(const VALUE&) = delete;
    VALUE& operator=(const VALUE&) = delete;
    virtual ~VALUE() = default;

    const TYPE_OBJECT* Type() const { return type_; }
    void* Data() const { return data_; }
    // The value read as T, or null when it holds another type.
    template <class T>
    T* As() const {
        return type_ == &TYPE_INFO<T>::Object() ? static_cast<T*>(data_) : nullptr;
    }

protected:
    void SetData(void* data) { data_ = data; }

private:
    const TYPE_OBJECT* type_;
    void* data_;
};

// A value with its name, linked into a NAMED_VALUES table.
class VALUE_NAME_HASH : public VALUE, public GAME::WHASH_NODE {
public:
    // A value over data owned elsewhere (see VALUE_PT_NAME_HASH).
    VALUE_NAME_HASH(const TYPE_OBJECT* type, void* data, const char* name);
    const CORE::STRING& Name() const { return name_; }
    bool MatchesKey(const char* const& key) const;

private:
    CORE::STRING name_;
};

// A value that holds its own copy.
template <class T>
class VALUE_T_NAME_HASH : public VALUE_NAME_HASH {
public:
    VALUE_T_NAME_HASH(const T& value, const char* name)
        : VALUE_NAME_HASH(&TYPE_INFO<T>::Object(), nullptr, name), value_(value) {
        SetData(&value_);
    }
    T& Value() { return value_; }

private:
    T value_;
};

// A value that stands for a field of another object: setting it sets the
// field; deleting it leaves the field alone.
template <class T>
class VALUE_PT_NAME_HASH : public VALUE_NAME_HASH {
public:
    VALUE_PT_NAME_HASH(T* field, const char* name) : VALUE_NAME_HASH(&TYPE_INFO<T>::Object(), field, name) {}
};

// The table: owns its values; a power-of-two bucket count that grows.
class NAMED_VALUES {
public:
    explicit NAMED_VALUES(int bucketCount) : table_(bucketCount, 1) {}
    NAMED_VALUES(const NAMED_VALUES&) = delete;
    NAMED_VALUES& operator=(const NAMED_VALUES&) = delete;

    // Adds without looking for the name first (callers look first).
    VALUE_NAME_HASH* Add(std::unique_ptr<VALUE_NAME_HASH> value);
    VALUE_NAME_HASH* Find(const char* name) const;
    // Takes the value off the table and hands it to the caller.
    std::unique_ptr<VALUE_NAME_HASH> Remove(VALUE_NAME_HASH* value);
    int Count() const { return table_.Count(); }
    int BucketCount() const { return table_.BucketCount(); }
    // The values in the order they were added.
    VALUE_NAME_HASH* At(int index) const { return store_[index].get(); }
    void Clear();

private:
    GAME::WHASH<VALUE_NAME_HASH, const char*> table_;
    CORE::ARRAY<std::unique_ptr<VALUE_NAME_HASH>> store_;
};

}  // namespace W3
