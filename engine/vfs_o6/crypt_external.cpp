/*
 * Delegates the byte work of a folder file to a cipher object whose class is named in the file
 * itself. ReadHeader must run first: it deciphers the class name with the inner cryptor, creates
 * the cipher and lets it check its header bytes. After that the byte methods forward to the
 * cipher, turning non-zero decryption results into exceptions, while pool strings go to the inner
 * cryptor and never reach the cipher.
 */
#include "vfs_o6/crypt_external.h"

#include <cstdint>
#include <vector>

#include "core/base/fatal_error.h"
#include "core/runtime/factory.h"
#include "vfs/exceptions.h"
#include "vfs/file_interfaces.h"
#include "vfs/path_syntax.h"
#include "vfs_o6/o6_format.h"

namespace VFS {

namespace {

constexpr const char SOURCE[] = "CoreDLL\\VFSFiles";

// The native path a cipher class is told: the folder's native path and the
// container's name, or the container's full name when it has no folder.
CORE::STRING ContainerPath(const IFILE& container) {
    const GCPTR<ENUMERATOR> folder = container.GetFolder();
    if (!folder)
        return container.GetFullName();
    return folder->GetNativePath() + GetSeparator() + container.GetName();
}

// True when the group's factory of that class makes O6CRYPTOR objects.
bool IsCipherClass(const CORE::STRING& className) {
    // The group name and the cast are both checked, so a factory that makes another kind of object
    // counts as not found.
    CORE::RAW_FACTORY* factory = CORE::FindFactory(O6CRYPTOR_GROUP, className);
    return factory && factory->GetGroupName() == O6CRYPTOR_GROUP &&
           dynamic_cast<CORE::CFACTORY<O6CRYPTOR>*>(factory) != nullptr;
}

}  // namespace

EXTERNAL_CRYPTOR::EXTERNAL_CRYPTOR(const GCPTR<BUILTIN_XOR_CRYPTOR>& inner) : inner_(inner) {}

O6CRYPTOR& EXTERNAL_CRYPTOR::Cipher() const {
    // cipher_ is empty before ReadHeader and after a refused header; both cases stop here instead
    // of dereferencing null.
    if (!cipher_)
        CORE::FatalError("EXTERNAL_CRYPTOR: used before its header was read\n");
    return *cipher_;
}

void EXTERNAL_CRYPTOR::CreateCipher(const CORE::STRING& className) {
    try {
        if (!IsCipherClass(className)) {
            // Thrown into the handler below, so that an unregistered class and a
            // ClassNotFoundException from CreateObjectAs reach the caller as the same
            // CryptoAPIException.
            OXLIN_THROW(CORE::ClassNotFoundException(CORE::STRING(O6CRYPTOR_GROUP) + "/" + className +
                                                     ": class not found"));
        }
        cipher_ = CORE::CreateObjectAs<O6CRYPTOR>(O6CRYPTOR_GROUP, className);
    } catch (const CORE::ClassNotFoundException& error) {
        RaiseAt<CryptoAPIException>(SOURCE, 344,
                                    containerName_ + ": could not create decryptor: " + error.Describe());
    }
}

int EXTERNAL_CRYPTOR::ReadHeader(IFILE& container) {
    // Set before anything can fail, because the error texts here and in CreateCipher quote it.
    containerName_ = container.GetFullName();
    const int start = container.Tell();

    CreateCipher(inner_->DecryptString(ReadStoredString(container)));

    const std::int32_t size = ReadInt32(container);
    if (size != cipher_->GetHeaderSize(ContainerPath(container))) {
        // A cipher that did not accept the header is dropped, so it cannot be used if the caller
        // catches the exception and keeps this cryptor.
        cipher_.Release();
        RaiseAt<CryptoAPIException>(SOURCE, 353, containerName_ + ": wrong encryption header size");
    }
    // A cipher with a header size of 0 is accepted without a CheckHeader call.
    if (size > 0) {
        std::vector<unsigned char> header(static_cast<size_t>(size));
        container.ReadExactly(header.data(), size);
        const int result = cipher_->CheckHeader(header.data(), size);
        if (result != 0) {
            cipher_.Release();
            RaiseAt<CryptoAPIException>(
                SOURCE, 360,
                FormatMessage("%s: invalid encryption header (%d)", containerName_.c_str(), result));
        }
    }
    // With an 8-byte stored class name and 16 header bytes this is 1 + 8 + 1 + 4 + 16 = 30.
    return container.Tell() - start;
}

void EXTERNAL_CRYPTOR::RaiseDecryptionError(int line, int code) const {
    RaiseAt<CryptoAPIException>(SOURCE, line,
                                FormatMessage("%s: decryption error (%d)", containerName_.c_str(), code));
}

void EXTERNAL_CRYPTOR::EncryptInPlace(int n, int pos, void* buffer) {
    Cipher().EncryptInPlace(n, pos, buffer);
}

void EXTERNAL_CRYPTOR::Encrypt(int n, int pos, const void* source, void* destination) {
    Cipher().Encrypt(n, pos, source, destination);
}

void EXTERNAL_CRYPTOR::DecryptInPlace(int n, int pos, void* buffer) {
    const int result = Cipher().DecryptInPlace(n, pos, buffer);
    if (result != 0)
        RaiseDecryptionError(387, result);
}

void EXTERNAL_CRYPTOR::Decrypt(int n, int pos, const void* source, void* destination) {
    const int result = Cipher().Decrypt(n, pos, source, destination);
    if (result != 0)
        RaiseDecryptionError(380, result);
}

CORE::STRING EXTERNAL_CRYPTOR::EncryptString(const CORE::STRING& text) {
    return inner_->EncryptString(text);
}

CORE::STRING EXTERNAL_CRYPTOR::DecryptString(const CORE::STRING& text) {
    return inner_->DecryptString(text);
}

}  // namespace VFS
