/*
 * Holds the list of registered descriptions and the type-independent half of the binary form.
 * Write, Read and Zero treat the plain part as raw bytes and leave the rest to the virtual tail
 * methods of the concrete type. Registration needs the list to be awake, and the event that builds
 * the member lists is sent after that.
 */
#include "base/types/type_info.h"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "core/base/fatal_error.h"
#include "core/containers/array.h"
#include "core/runtime/events.h"
#include "core/runtime/wakeup.h"

namespace OTI {

namespace {

using TYPE_REGISTRY = CORE::ARRAY<TYPEINFO*>;

WAKEUP<TYPE_REGISTRY, -1001> registry;

// Fires CONSTRUCT_TYPES once, after every description registered at -1000.
struct CONSTRUCT_TYPES_EVENTGENERATOR {
    CONSTRUCT_TYPES_EVENTGENERATOR() {
        CONSTRUCT_TYPES event;
        subscriber2<CONSTRUCT_TYPES>::Send(event);
    }
};

WAKEUP<CONSTRUCT_TYPES_EVENTGENERATOR, -999> generator;

}  // namespace

TYPEINFO::TYPEINFO(std::uint32_t id, const CORE::STRING& typeName, const CORE::STRING& caption, int size,
                   const CORE::STRING& name, const CORE::STRING& group)
    : typeName_(typeName), caption_(caption), name_(name), group_(group), size_(size), id_(id) {}

// A value of 24 bytes with a plain prefix of 8 goes out as 8 raw bytes followed by whatever
// WriteTail produces; Read has to split at the same place.
void TYPEINFO::Write(const void* address, const GCPTR<VFS::OSTREAM>& stream) const {
    if (IsPlain()) {
        stream->Write(address, size_);
        return;
    }
    const int prefix = GetPlainPrefixSize();
    if (prefix != 0)
        stream->Write(address, prefix);
    WriteTail(address, stream);
}

void TYPEINFO::Read(void* address, const GCPTR<VFS::ISTREAM>& stream) const {
    if (IsPlain()) {
        stream->ReadExactly(address, size_);
        return;
    }
    const int prefix = GetPlainPrefixSize();
    if (prefix != 0)
        stream->ReadExactly(address, prefix);
    ReadTail(address, stream);
}

void TYPEINFO::Zero(void* address) const {
    if (SkipsZeroFill())
        return;
    if (IsPlain()) {
        std::memset(address, 0, static_cast<std::size_t>(size_));
        return;
    }
    std::memset(address, 0, static_cast<std::size_t>(GetPlainPrefixSize()));
    ZeroTail(address);
}

TYPEINFO* FindType(std::uint32_t id) {
    // A lookup before the registry wakes finds nothing, whereas RegisterType treats the same state
    // as fatal.
    if (!registry.Get())
        return nullptr;
    for (TYPEINFO* type : *registry) {
        if (type->GetId() == id)
            return type;
    }
    return nullptr;
}

void RegisterType(TYPEINFO* type) {
    if (!registry.Get())
        CORE::FatalError("%s: the type registry is not awake\n", type->GetTypeName().c_str());
    registry->Add(type);
}

CORE::STRING NativeTypeName(const std::type_info& type) {
    int status = 0;
    // On failure the result is null and the raw name serves instead. The buffer comes from malloc,
    // so free releases it, and free accepts null.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    CORE::STRING name(status == 0 && readable ? readable : type.name());
    std::free(readable);
    return name;
}

}  // namespace OTI
