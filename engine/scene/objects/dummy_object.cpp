/*
 * Supplies the memory, type name and record factory of RDUMMY, with every dummy allocated from one
 * shared pool.
 */
#include "scene/objects/dummy_object.h"

#include "core/memory/fixed_pool.h"
#include "core/runtime/wakeup.h"
#include "scene/records/record_factory.h"
#include "vfs/streams/stream_records.h"

namespace {

CORE::FIXED_POOL& DummyPool() {
    // Made at first use and never deleted, so dummies freed during static destruction still find
    // their pool.
    static CORE::FIXED_POOL* pool = new CORE::FIXED_POOL(sizeof(RDUMMY), 64);
    return *pool;
}

}  // namespace

// The requested size is ignored and each block fits exactly an RDUMMY, so a derived class with
// more fields needs its own operator new.
void* RDUMMY::operator new(std::size_t) {
    return DummyPool().Alloc();
}

void RDUMMY::operator delete(void* block) noexcept {
    if (block)
        DummyPool().Free(block);
}

const CORE::STRING& RDUMMY::GetTypeName() const {
    static const CORE::STRING name("RDUMMY6");
    return name;
}

namespace REGISTRY {

// "RDUMMY6": one byte, read and dropped; the dummy is named after the entry.
class DUMMY_FACTORY6 : public FACTORY<ROBJECT> {
public:
    CORE::STRING GetClassName() const override { return "RDUMMY6"; }
    CORE::STRING GetGroupName() const override { return "ROBJECT"; }
    ROBJECT* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        unsigned char unused;
        stream->ReadExactly(&unused, 1);
        return new RDUMMY(VFS::GetEntryName(*stream));
    }
};

}  // namespace REGISTRY

namespace {
WAKEUP<REGISTRY::DUMMY_FACTORY6, 0> dummyFactory6;
}  // namespace
