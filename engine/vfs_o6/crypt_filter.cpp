/*
 * Sits between a folder file and its container and changes bytes on their way through: Read
 * fetches and then deciphers in place, Write enciphers a copy and passes that on. Both hand the
 * cryptor the position at which the transfer starts, since the keystream depends on it.
 * CreateEncryptionFilter picks the cryptor from the signature and has it read its header before
 * the filter exists.
 */
#include "vfs_o6/crypt_filter.h"

#include "vfs/exceptions.h"
#include "vfs_o6/crypt_builtin_xor.h"
#include "vfs_o6/crypt_external.h"
#include "vfs_o6/o6_format.h"

namespace VFS {

namespace {

// Hands the scratch buffer back whichever way the write ends.
class SCRATCH_LEASE {
public:
    // The enciphering happens here, in the initialiser of buffer_; the lease then owns the buffer
    // until the destructor returns it.
    SCRATCH_LEASE(CRYPTOR& cryptor, int n, int pos, const void* source)
        : cryptor_(cryptor), buffer_(cryptor.EncryptToScratch(n, pos, source)), size_(n) {}
    ~SCRATCH_LEASE() { cryptor_.ReleaseScratch(buffer_, size_); }
    SCRATCH_LEASE(const SCRATCH_LEASE&) = delete;
    SCRATCH_LEASE& operator=(const SCRATCH_LEASE&) = delete;

    const unsigned char* Bytes() const { return buffer_; }

private:
    CRYPTOR& cryptor_;
    unsigned char* buffer_;
    int size_;
};

}  // namespace

ENCRYPTION_FILTER::ENCRYPTION_FILTER(const GCPTR<OFILE>& wrapped, const GCPTR<CRYPTOR>& cryptor)
    : OFILE_ADAPTOR(wrapped), cryptor_(cryptor) {}

ENCRYPTION_FILTER::~ENCRYPTION_FILTER() = default;

int ENCRYPTION_FILTER::Read(void* buffer, int count) {
    if (!buffer)
        return OFILE_ADAPTOR::Read(buffer, count);
    // Taken before the read, which moves the position; the bytes must be deciphered from where
    // they began.
    const int position = Tell();
    const int got = OFILE_ADAPTOR::Read(buffer, count);
    // A short read deciphers just the bytes that arrived.
    if (got > 0)
        cryptor_->DecryptInPlace(got, position, buffer);
    return got;
}

CORE::STRING ENCRYPTION_FILTER::ReadPoolString(int index) {
    return cryptor_->DecryptString(OFILE_ADAPTOR::ReadPoolString(index));
}

void ENCRYPTION_FILTER::GetPoolStrings(STRING_ARRAY& out) {
    OFILE_ADAPTOR::GetPoolStrings(out);
    for (CORE::STRING& text : out) text = cryptor_->DecryptString(text);
}

void ENCRYPTION_FILTER::SetSize(int size) {
    // Names OFILE's version to bypass the one of OFILE_ADAPTOR.
    OFILE::SetSize(size);
}

void ENCRYPTION_FILTER::Write(const void* buffer, int count) {
    if (!buffer || count <= 0) {
        OFILE_ADAPTOR::Write(buffer, count);
        return;
    }
    // The caller's buffer is const, so the cipher text needs memory of its own.
    const SCRATCH_LEASE lease(*cryptor_, count, Tell(), buffer);
    OFILE_ADAPTOR::Write(lease.Bytes(), count);
}

CORE::STRING ENCRYPTION_FILTER::EncipherPoolText(const CORE::STRING& text) const {
    CORE::STRING stored = cryptor_->EncryptString(text);
    // The limit applies to the stored form, in which an escaped byte takes two: 120 characters
    // with 7 escapes make 127 and are refused, with 6 they make 126 and fit.
    if (stored.Length() > O6_MAX_STORED_STRING) {
        RaiseIOError(
            "%s: string \"%s\" is too long for the folder file when enciphered (%d characters, at most %d)",
            GetFullName().c_str(), text.c_str(), stored.Length(), O6_MAX_STORED_STRING);
    }
    return stored;
}

int ENCRYPTION_FILTER::WritePoolString(const CORE::STRING& text) {
    return OFILE_ADAPTOR::WritePoolString(EncipherPoolText(text));
}

void ENCRYPTION_FILTER::SetPoolStrings(const STRING_ARRAY& strings) {
    STRING_ARRAY stored;
    stored.Reserve(strings.Count());
    // All texts are enciphered before the container sees one, so a text that is too long leaves
    // the old pool in place.
    for (const CORE::STRING& text : strings) stored.Add(EncipherPoolText(text));
    OFILE_ADAPTOR::SetPoolStrings(stored);
}

GCPTR<OFILE> CreateEncryptionFilter(const CORE::STRING& signature, const GCPTR<OFILE>& container) {
    GCPTR<CRYPTOR> cryptor;
    if (signature == O6_SIGNATURE_BUILTIN) {
        cryptor = new BUILTIN_XOR_CRYPTOR();
    } else if (signature == O6_SIGNATURE_EXTERNAL) {
        cryptor = new EXTERNAL_CRYPTOR(new BUILTIN_XOR_CRYPTOR());
        // The header is not enciphered, so it is read from the container directly. This also moves
        // the container to the start of the data.
        cryptor->ReadHeader(*container);
    } else {
        return {};
    }
    return new ENCRYPTION_FILTER(container, cryptor);
}

}  // namespace VFS
