/*
 * Keeps each named value in two places: a hash table that finds it by name, and an array that owns
 * it and keeps the order of adding. Add, Remove and Clear change both together.
 */
#include "defs/named_values.h"

#include "base/checksums.h"

namespace W3 {

namespace {

template <class T>
class TYPE_DESCRIPTION final : public TYPE_OBJECT {
public:
    explicit TYPE_DESCRIPTION(const char* name) : name_(name) {}
    const char* Name() const override { return name_; }
    int Size() const override { return 4; }

private:
    const char* name_;
};

}  // namespace

template <>
const TYPE_OBJECT& TYPE_INFO<int>::Object() {
    // VALUE::As compares the addresses of these descriptions, so there must be a single object for
    // each type.
    static const TYPE_DESCRIPTION<int> type("int");
    return type;
}

template <>
const TYPE_OBJECT& TYPE_INFO<CORE::STRING>::Object() {
    static const TYPE_DESCRIPTION<CORE::STRING> type("STRING");
    return type;
}

VALUE_NAME_HASH::VALUE_NAME_HASH(const TYPE_OBJECT* type, void* data, const char* name)
    : VALUE(type, data), name_(name) {
    // Find hashes its key with the same function; a different one here would make the lookup miss.
    hash = GAME::Crc32NoCase(name_.c_str());
}

bool VALUE_NAME_HASH::MatchesKey(const char* const& key) const {
    return GAME::EqualNoCase(name_.c_str(), key) != 0;
}

VALUE_NAME_HASH* NAMED_VALUES::Add(std::unique_ptr<VALUE_NAME_HASH> value) {
    VALUE_NAME_HASH* added = value.get();
    table_.Insert(added);
    store_.Add(std::move(value));
    return added;
}

VALUE_NAME_HASH* NAMED_VALUES::Find(const char* name) const {
    return name != nullptr ? table_.Find(GAME::Crc32NoCase(name), name) : nullptr;
}

// Returns null for a value this table does not own. The node is unlinked while it is still alive,
// then ownership passes to the caller.
std::unique_ptr<VALUE_NAME_HASH> NAMED_VALUES::Remove(VALUE_NAME_HASH* value) {
    for (int i = 0; i < store_.Count(); ++i) {
        if (store_[i].get() != value)
            continue;
        table_.Remove(value);
        std::unique_ptr<VALUE_NAME_HASH> taken = std::move(store_[i]);
        store_.Erase(i);
        return taken;
    }
    return nullptr;
}

void NAMED_VALUES::Clear() {
    // The links go first, because the array destroys the nodes they point to.
    table_.Free();
    store_.Clear();
}

}  // namespace W3
