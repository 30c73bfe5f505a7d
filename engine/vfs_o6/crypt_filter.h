#pragma once

// VFS::ENCRYPTION_FILTER: the file object between an encrypted O6 folder
// file and its container. Everything written through it is enciphered by
// its cryptor according to the absolute container position, everything
// read deciphered; string-pool texts pass through the string cipher. Like
// an adaptor it keeps its own position in the container. Everything else
// (size, seeking, class names, times, notices) is the container's.
//
// The folder file gets its data stream from VFS::CreateEncryptionFilter.

#include "vfs/file_adaptor.h"

namespace VFS {

class CRYPTOR;

class ENCRYPTION_FILTER : public OFILE_ADAPTOR {
public:
    ENCRYPTION_FILTER(const GCPTR<OFILE>& wrapped, const GCPTR<CRYPTOR>& cryptor);
    ~ENCRYPTION_FILTER() override;

    // Deciphers what was read in place; a null buffer skips.
    int Read(void* buffer, int count) override;
    CORE::STRING ReadPoolString(int index) override;
    void GetPoolStrings(STRING_ARRAY& out) override;
    // The generic extension of OFILE, so that the new bytes are enciphered too.
    void SetSize(int size) override;
    // Enciphers through the cryptor's scratch buffer.
    void Write(const void* buffer, int count) override;
    // A text whose stored form would be longer than a stored string can hold
    // (126 characters) raises CORE::IOException and changes nothing.
    int WritePoolString(const CORE::STRING& text) override;
    void SetPoolStrings(const STRING_ARRAY& strings) override;
    GCPTR<REFERENCEABLE> GetCryptor(int, int) override { return {}; }

    const GCPTR<CRYPTOR>& GetCryptorObject() const { return cryptor_; }

private:
    // The stored form of a pool text, refused when it is too long.
    CORE::STRING EncipherPoolText(const CORE::STRING& text) const;

    GCPTR<CRYPTOR> cryptor_;
};

// The data stream of an O6 folder file whose signature text is signature,
// over its container, positioned right after the 4-byte table position:
// - "Oxlin folder E6": a filter with a new built-in cryptor;
// - "Oxlin folder v6A": a new external cryptor first reads its header from
//   the container (which then stands at the data area), then a filter with it;
// - any other signature: empty (the folder uses a plain adaptor).
// The cipher failures of the v6A header raise VFS::CryptoAPIException.
GCPTR<OFILE> CreateEncryptionFilter(const CORE::STRING& signature, const GCPTR<OFILE>& container);

}  // namespace VFS
