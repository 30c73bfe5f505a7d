#pragma once

// The readers' registry: reader factories keyed by category + "/" + class
// name (case-sensitive) in a 1024-bucket string hash. Every factory is
// pending from its construction until the registry is completed at the end
// of start-up (RegisterPending, through the core's finalize hook); a factory
// made later stays pending and is not found.

#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "vfs/streams/streams.h"

namespace SPECREG {

class RAW_FACTORY {
public:
    RAW_FACTORY();  // appends the factory to the pending list
    RAW_FACTORY(const RAW_FACTORY&) = delete;
    RAW_FACTORY& operator=(const RAW_FACTORY&) = delete;
    virtual ~RAW_FACTORY();  // unregisters

    virtual CORE::STRING GetClassName() const = 0;
    virtual CORE::STRING GetCategory() const = 0;
    // Reads one record and answers a new node (count 0).
    virtual REFERENCEABLE* Create(GCPTR<VFS::ISTREAM> stream) = 0;
    virtual bool IsLegacy() const { return false; }
};

template <class T>
class CFACTORY : public RAW_FACTORY {
public:
    REFERENCEABLE* Create(GCPTR<VFS::ISTREAM> stream) override { return Read(stream); }
    virtual T* Read(GCPTR<VFS::ISTREAM> stream) = 0;
};

// The key of a category and class.
CORE::STRING MakeKey(const CORE::STRING& category, const CORE::STRING& className);

// The node the factory of category/className reads from the stream. An
// unknown key raises CORE::ClassNotFoundException "<key>: spec class not
// found" before anything is read; reading errors pass unchanged.
REFERENCEABLE* CreateObject(const CORE::STRING& category, const CORE::STRING& className,
                            GCPTR<VFS::ISTREAM> stream);

void AddPending(RAW_FACTORY* factory);
// Enters every pending factory in order and empties the list; a duplicate
// key raises CORE::DuplicateClassDefinitionException "<key>: duplicate spec
// class definition" and leaves that factory and the later ones pending.
void RegisterPending();
void Register(RAW_FACTORY* factory);
// Takes the factory off the pending list, else out of the registry.
void Unregister(RAW_FACTORY* factory);

// Queries of the registry's state.
bool IsRegistered(const CORE::STRING& key);
int RegisteredCount();
int PendingCount();

}  // namespace SPECREG

namespace SPECREG {

// Raises CORE::IOException "<stream>: <key> is not a <kind> record".
[[noreturn]] void RaiseWrongKind(const VFS::ISTREAM& stream, const CORE::STRING& category,
                                 const CORE::STRING& className, const char* kind);

// The node read by the factory of category/className, held as T; a node of
// another kind is destroyed and raises RaiseWrongKind.
template <class T>
GCPTR<T> CreateNodeAs(const CORE::STRING& category, const CORE::STRING& className,
                      const GCPTR<VFS::ISTREAM>& stream, const char* kind) {
    GCPTR<REFERENCEABLE> node = CreateObject(category, className, stream);
    auto* typed = dynamic_cast<T*>(node.Get());
    if (typed == nullptr)
        RaiseWrongKind(*stream, category, className, kind);
    return GCPTR<T>(typed);
}

}  // namespace SPECREG
