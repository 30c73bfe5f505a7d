#pragma once

// The named record factories of object files and the shared prototype
// caches.
//
// A record entry of an object file has a category ("CORPUS", "ROBJECT",
// "CONTROLLER") and a versioned class ("CORPUS11", "RDUMMY6"); the factory
// registered in the core's class registry under category "/" class reads it.
// REGISTRY::FACTORY<T> is the base of the factories whose records become T
// (OBJECT, ROBJECT, OBJECT_CONTROLLER); each is held by a level-0 start-up
// holder:
//
//     class DUMMY_FACTORY6 : public REGISTRY::FACTORY<ROBJECT> {
//         CORE::STRING GetClassName() const override { return "RDUMMY6"; }
//         CORE::STRING GetGroupName() const override { return "ROBJECT"; }
//         ROBJECT* Read(const GCPTR<VFS::ISTREAM>& stream) override;
//     };
//     static WAKEUP<DUMMY_FACTORY6, 0> dummyFactory;
//
// PATH_HASH<T*,T*,10> keeps the prototypes read from record entries by their
// canonical path; every user takes a clone. One table per T in the program;
// its prototypes are deleted when start-up level 0 calms down.

#include <type_traits>

#include "core/containers/array.h"
#include "core/containers/string_hash.h"
#include "core/runtime/factory.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace REGISTRY {

template <class T>
class FACTORY : public CORE::CFACTORY<T> {
public:
    // 1 for the factories of older record generations; nothing asks for it.
    virtual int IsLegacy() const { return 0; }
    // Reads one record from the stream and answers the new object.
    virtual T* Read(const GCPTR<VFS::ISTREAM>& stream) = 0;

    // The create operation: the argument is the record's stream.
    T* CreateInstance(REFERENCEABLE* argument) override;
};

// The record read through the factory registered under category "/" class,
// which must make objects of T: ClassNotFoundException "<key>: class not
// found" when none is registered, and likewise (naming the record kind) when
// the registered one makes something else.
template <class T>
T* CreateRecord(const CORE::STRING& category, const CORE::STRING& className,
                const GCPTR<VFS::ISTREAM>& stream);

}  // namespace REGISTRY

template <class KEY, class VALUE, int LOG2_BUCKETS>
class PATH_HASH {
    static_assert(std::is_pointer_v<KEY> && std::is_same_v<KEY, VALUE>);
    using T = std::remove_pointer_t<KEY>;

public:
    // A table of one's own (a terrain's intersection controllers).
    PATH_HASH() = default;
    PATH_HASH(const PATH_HASH&) = delete;
    PATH_HASH& operator=(const PATH_HASH&) = delete;

    // The program's table of T.
    static PATH_HASH& Shared() {
        static PATH_HASH* table = new PATH_HASH();
        return *table;
    }

    // The prototype cached under the path, or null.
    KEY Find(const CORE::STRING& path) const;
    // Opens the entry and reads it through the factory of its category and
    // class. A record that asks for itself while it is being read (directly
    // or through other records) raises CORE::IOException.
    KEY Load(const CORE::STRING& path);
    void Insert(const CORE::STRING& path, KEY prototype);
    // Find, else Load and Insert.
    KEY FindOrLoad(const CORE::STRING& path);
    // Deletes every prototype and empties the table.
    void DeleteAll();
    int Count() const { return table_.Count(); }

private:
    CORE::STRING_HASH<KEY, LOG2_BUCKETS> table_;
    CORE::ARRAY<CORE::STRING> loading_;  // canonical paths being read now
};

// The canonical form of cache keys: separators '\', lower case.
CORE::STRING CanonicalRecordPath(const CORE::STRING& path);
// Raises CORE::IOException "<path>: record refers to itself".
[[noreturn]] void RaiseRecursiveRecord(const CORE::STRING& path);
// Raises ClassNotFoundException for a registered record of another kind.
[[noreturn]] void RaiseWrongRecordKind(const CORE::STRING& category, const CORE::STRING& className);
// Raises CORE::IOException unless count records of at least size bytes fit
// in what the stream has left (a count read from a file, checked before
// anything is allocated for it).
void CheckRecordsFit(VFS::ISTREAM& stream, int count, int size, const char* what);
// Raises CORE::IOException when the argument of a record factory is not a stream.
[[noreturn]] void RaiseNotAStream(const CORE::STRING& category, const CORE::STRING& className);

// ---------------------------------------------------------------------------

template <class T>
T* REGISTRY::FACTORY<T>::CreateInstance(REFERENCEABLE* argument) {
    auto* stream = dynamic_cast<VFS::ISTREAM*>(argument);
    if (!stream)
        RaiseNotAStream(this->GetGroupName(), this->GetClassName());
    return Read(GCPTR<VFS::ISTREAM>(stream));
}

template <class T>
T* REGISTRY::CreateRecord(const CORE::STRING& category, const CORE::STRING& className,
                          const GCPTR<VFS::ISTREAM>& stream) {
    CORE::RAW_FACTORY* found = CORE::FindFactory(category, className);
    if (found && !dynamic_cast<FACTORY<T>*>(found))
        RaiseWrongRecordKind(category, className);
    return static_cast<T*>(CORE::CreateObject(category, className, stream));
}

template <class KEY, class VALUE, int LOG2_BUCKETS>
KEY PATH_HASH<KEY, VALUE, LOG2_BUCKETS>::Find(const CORE::STRING& path) const {
    KEY* found = table_.Find(CanonicalRecordPath(path));
    return found ? *found : nullptr;
}

template <class KEY, class VALUE, int LOG2_BUCKETS>
KEY PATH_HASH<KEY, VALUE, LOG2_BUCKETS>::Load(const CORE::STRING& path) {
    const CORE::STRING canonical = CanonicalRecordPath(path);
    for (const CORE::STRING& busy : loading_) {
        if (busy == canonical)
            RaiseRecursiveRecord(path);
    }
    loading_.Add(canonical);
    struct UNMARK {
        CORE::ARRAY<CORE::STRING>& loading;
        ~UNMARK() { loading.Erase(loading.Count() - 1); }
    } unmark{loading_};
    GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(path);
    return REGISTRY::CreateRecord<T>(stream->GetFolderClass(), stream->GetFolderClass6(), stream);
}

template <class KEY, class VALUE, int LOG2_BUCKETS>
void PATH_HASH<KEY, VALUE, LOG2_BUCKETS>::Insert(const CORE::STRING& path, KEY prototype) {
    table_.Insert(CanonicalRecordPath(path), prototype);
}

template <class KEY, class VALUE, int LOG2_BUCKETS>
KEY PATH_HASH<KEY, VALUE, LOG2_BUCKETS>::FindOrLoad(const CORE::STRING& path) {
    if (KEY found = Find(path))
        return found;
    KEY loaded = Load(path);
    try {
        Insert(path, loaded);
    } catch (...) {
        delete loaded;
        throw;
    }
    return loaded;
}

template <class KEY, class VALUE, int LOG2_BUCKETS>
void PATH_HASH<KEY, VALUE, LOG2_BUCKETS>::DeleteAll() {
    table_.ForEach([](const CORE::STRING&, KEY prototype) { delete prototype; });
    table_.Clear();
}
