#pragma once

// The position-keyed XOR cipher classes of group "O6CRYPTOR":
// "XOR_CRYPTOR" (64 KiB table, 70-character key text) and "XOR_CRYPTOR2"
// (128 KiB table, 75-character key text). They have no header.

#include <utility>

#include "vfs_o6/crypt_key_material.h"
#include "vfs_o6/o6_cryptor.h"

class XOR_CRYPTOR0 : public VFS::O6CRYPTOR {
public:
    int GetHeaderSize(const CORE::STRING&) override { return 0; }
    int CheckHeader(const unsigned char*, int) override { return 0; }
    int Decrypt(int n, int pos, const void* source, void* destination) override {
        Transform(n, pos, source, destination);
        return 0;
    }
    void Transform(int n, int pos, const void* source, void* destination) override;

protected:
    // Keeps the material the stream points into.
    XOR_CRYPTOR0(GCPTR<const VFS::KEY_MATERIAL> material, VFS::XOR_KEYSTREAM stream)
        : material_(std::move(material)), stream_(stream) {}

private:
    GCPTR<const VFS::KEY_MATERIAL> material_;
    VFS::XOR_KEYSTREAM stream_;
};

class XOR_CRYPTOR : public XOR_CRYPTOR0 {
public:
    XOR_CRYPTOR() : XOR_CRYPTOR(VFS::GetKeyMaterial()) {}

private:
    explicit XOR_CRYPTOR(const GCPTR<const VFS::KEY_MATERIAL>& material)
        : XOR_CRYPTOR0(material, material->Table64Key70()) {}
};

class XOR_CRYPTOR2 : public XOR_CRYPTOR0 {
public:
    XOR_CRYPTOR2() : XOR_CRYPTOR2(VFS::GetKeyMaterial()) {}

private:
    explicit XOR_CRYPTOR2(const GCPTR<const VFS::KEY_MATERIAL>& material)
        : XOR_CRYPTOR0(material, material->Table128Key75()) {}
};
