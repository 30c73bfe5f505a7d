/*
 * Runs bytes through the keystream a cipher object holds, and lets both key variants be created by
 * class name through factories. Encrypting and decrypting both end in the same Transform, so a
 * second pass at the same position restores the bytes.
 */
#include "vfs_o6/o6_cryptor_xor.h"

#include "core/runtime/factory.h"
#include "core/runtime/wakeup.h"

void XOR_CRYPTOR0::Transform(int n, int pos, const void* source, void* destination) {
    stream_.Apply(n, static_cast<std::uint32_t>(pos), source, destination);
}

// The factories register the two classes in group "O6CRYPTOR"; creating
// ignores the argument.
class XOR_CRYPTOR_FACTORY : public CORE::CFACTORY<VFS::O6CRYPTOR> {
public:
    // Files store this name in their header, so changing it would leave those files without their
    // cipher.
    CORE::STRING GetClassName() const override { return "XOR_CRYPTOR"; }
    CORE::STRING GetGroupName() const override { return VFS::O6CRYPTOR_GROUP; }
    VFS::O6CRYPTOR* CreateInstance(REFERENCEABLE*) override { return new XOR_CRYPTOR(); }
};

class XOR_CRYPTOR_FACTORY2 : public CORE::CFACTORY<VFS::O6CRYPTOR> {
public:
    CORE::STRING GetClassName() const override { return "XOR_CRYPTOR2"; }
    CORE::STRING GetGroupName() const override { return VFS::O6CRYPTOR_GROUP; }
    VFS::O6CRYPTOR* CreateInstance(REFERENCEABLE*) override { return new XOR_CRYPTOR2(); }
};

namespace {

WAKEUP<XOR_CRYPTOR_FACTORY, -3> xorCryptorFactory;
WAKEUP<XOR_CRYPTOR_FACTORY2, -3> xorCryptorFactory2;

}  // namespace
