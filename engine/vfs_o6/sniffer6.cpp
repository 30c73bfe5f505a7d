/*
 * Recognises O6 folder files and opens them as an ENUMERATOR6. The static sniffer object registers
 * itself, AcceptsForOpen screens a file by extension and setting, and OpenAsFolder then compares
 * its first bytes with the three signatures.
 */
#include "vfs_o6/sniffer6.h"

#include "vfs/exceptions.h"

#include <cstring>

#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "vfs_o6/enumerator6.h"
#include "vfs_o6/o6_format.h"

namespace VFS {

namespace {

constexpr int SNIFF_BYTES = 24;

WAKEUP<SNIFFER6, -3> sniffer;

// A stored signature is a length byte, counting the closing zero, then the text and that zero.
// Comparing both keeps "Oxlin folder v6" (length 16) from matching a v6A file (length 17). The cap
// of 23 keeps memcmp inside head.
bool StartsWithSignature(const unsigned char* head, const char* signature) {
    const int length = static_cast<int>(std::strlen(signature)) + 1;
    const int compared = length < SNIFF_BYTES - 1 ? length : SNIFF_BYTES - 1;
    return head[0] == length && std::memcmp(head + 1, signature, static_cast<size_t>(compared)) == 0;
}

}  // namespace

SNIFFER6::SNIFFER6() {
    RegisterSniffer(this);
}

SNIFFER6::~SNIFFER6() {
    UnregisterSniffer(this);
}

bool SNIFFER6::AcceptsForOpen(const CORE::STRING& extension) {
    if (prohibited_ < 0)
        prohibited_ = CORE::GetBoolSetting("prohibitoldo6", 0) ? 1 : 0;
    return !prohibited_ && extension.CompareNoCase("O6") == 0;
}

GCPTR<ENUMERATOR> SNIFFER6::OpenAsFolder(const GCPTR<OFILE>& file) {
    try {
        file->Seek(0);
        if (file->GetSize() < SNIFF_BYTES)
            return {};
        unsigned char head[SNIFF_BYTES];
        file->ReadExactly(head, SNIFF_BYTES);
        // Rewinds for the ENUMERATOR6, and also leaves an unrecognised file at 0.
        file->Seek(0);
        for (const char* signature : {O6_SIGNATURE_PLAIN, O6_SIGNATURE_BUILTIN, O6_SIGNATURE_EXTERNAL}) {
            if (StartsWithSignature(head, signature))
                return new ENUMERATOR6(file, 0, MountingFlag());
        }
    } catch (const SharingException&) {
        throw;  // a folder file of this format, written by someone else now
    } catch (const CORE::IOException&) {
        try {
            file->Seek(0);
        } catch (const CORE::IOException&) {
            // the file is unusable anyway
        }
    }
    return {};
}

}  // namespace VFS
