/*
 * Maps file extensions to codec class names and uses these tables to pick the object that reads or
 * writes an image stream. Codecs and sniffers fill the tables at start-up through the Register
 * functions; the open functions later find a class name and have the core's factories create the
 * object. Functions taking a path open a stream and pass it to the ones taking a stream, and
 * functions taking prefixes repeat the path functions for each prefix. The older BITMAPI route
 * asks its own table first and otherwise wraps a BITMAPI3 reader.
 */
#include "bitmaps/codec_registry.h"

#include <algorithm>

#include "bitmaps/bitmap_exceptions.h"
#include "core/base/fatal_error.h"
#include "core/containers/string_hash.h"
#include "core/runtime/factory.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "vfs/exceptions.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace BITMAPIO {

namespace {

// Extension (lower case) -> codec class name.
class EXTENSION_REGISTRY {
public:
    // Gives a pointer to the entry inside the table, null when there is none. Both Find and Add
    // lower the key, so "TGA" and "tga" meet the same entry.
    const CORE::STRING* Find(const CORE::STRING& extension) const { return table_.Find(Lower(extension)); }
    void Add(const CORE::STRING& extension, const CORE::STRING& className) {
        table_.Insert(Lower(extension), className);
    }

    static CORE::STRING Lower(const CORE::STRING& text) {
        // MakeLower changes its object in place, so it works on a new string built from the
        // characters and not on the caller's text.
        CORE::STRING lower(text.c_str());
        lower.MakeLower();
        return lower;
    }

private:
    CORE::STRING_HASH<CORE::STRING, 6> table_;
};

using SNIFFER_LIST = CORE::ARRAY<GCPTR<BITMAP_SNIFFER>>;

// The holders are empty until their start-up level wakes, so the functions below reach the objects
// through Awake.
WAKEUP<EXTENSION_REGISTRY, -666> readers3;
WAKEUP<EXTENSION_REGISTRY, -666> writers;
WAKEUP<EXTENSION_REGISTRY, -666> olderReaders;
WAKEUP<SNIFFER_LIST, -666> sniffers;

// Turns a registration or lookup made too early in start-up into a clear fatal error instead of a
// null dereference.
template <class T>
T& Awake(const WAKEUP<T, -666>& holder) {
    if (holder.Get() == nullptr)
        CORE::FatalError("BITMAPIO: the codec registries are not awake\n");
    return *holder.Get();
}

// Registers a class once per extension. The message arguments go in the order new class,
// extension, existing class, and each duplicateFormat must hold its three %s in that order.
void Register(EXTENSION_REGISTRY& registry, const CORE::STRING& extension, const CORE::STRING& className,
              const char* duplicateFormat) {
    if (const CORE::STRING* existing = registry.Find(extension))
        CORE::FatalError(duplicateFormat, className.c_str(), extension.c_str(), existing->c_str());
    registry.Add(extension, className);
}

// Returns a copy, with the empty string for "none", so that callers hold no pointer into the
// table.
CORE::STRING FindClass(const WAKEUP<EXTENSION_REGISTRY, -666>& holder, const CORE::STRING& extension) {
    const CORE::STRING* found = Awake(holder).Find(extension);
    return found != nullptr ? *found : CORE::STRING();
}

// The first reader a sniffer that accepts the extension returns.
GCPTR<BITMAPI3> Sniff(const CORE::STRING& extension, const GCPTR<VFS::ISTREAM>& stream) {
    const SNIFFER_LIST& list = Awake(sniffers);
    const auto accepts = [&](const GCPTR<BITMAP_SNIFFER>& sniffer) {
        return sniffer->AcceptsExtension(extension);
    };
    // When no sniffer wants the extension the stream is left untouched: nothing is read and no
    // rewind is needed.
    if (std::none_of(list.begin(), list.end(), accepts))
        return nullptr;
    unsigned char header[64];
    // A file may be shorter than 64 bytes, so count goes to the sniffers with the buffer to tell
    // them how much of it was filled.
    const int count = stream->Read(header, sizeof header);
    stream->Rewind();
    // The list is sorted by descending priority, so the first reader returned comes from the
    // highest-priority sniffer able to open the stream.
    for (const GCPTR<BITMAP_SNIFFER>& sniffer : list) {
        if (!accepts(sniffer))
            continue;
        if (GCPTR<BITMAPI3> reader = sniffer->Open(extension, stream, header, count))
            return reader;
        stream->Rewind();  // a sniffer that gave up may have read on
    }
    // Every path to this point has rewound the stream, so the registered reader tried next starts
    // at the first byte.
    return nullptr;
}

// Marked noreturn because SearchPrefixes, which returns a value, ends with this call.
[[noreturn]] void RaiseNotFound(const CORE::STRING& name, const char* suffix) {
    VFS::RaiseAt<VFS::OpeningException>(__FILE__, __LINE__, name + suffix);
}

// prefix + name for each prefix; a file that cannot be opened moves on.
template <class OPEN>
auto SearchPrefixes(const CORE::STRING& name, const CORE::ARRAY<CORE::STRING>& prefixes, const char* suffix,
                    OPEN opener) {
    // Prefix and name are joined as they are, so a prefix must bring its own separator: "a/" and
    // "b/" with "x.tga" try "a/x.tga", then "b/x.tga". With no prefixes the search fails at once.
    for (const CORE::STRING& prefix : prefixes) {
        try {
            // The try covers the whole opener, reading included, so an OpeningException raised
            // after the file itself was opened also moves on to the next prefix.
            return opener(prefix + name);
        } catch (const VFS::OpeningException&) {
        }
    }
    RaiseNotFound(name, suffix);
}

}  // namespace

void RegisterBitmapReader3(const CORE::STRING& extension, const CORE::STRING& className) {
    Register(Awake(readers3), extension, className,
             "%s: bitmap reader of .%s is already registered (%s), 3\n");
}

void RegisterBitmapWriter(const CORE::STRING& extension, const CORE::STRING& className) {
    Register(Awake(writers), extension, className, "%s: bitmap writer of .%s is already registered (%s)\n");
}

void RegisterBitmapReader(const CORE::STRING& extension, const CORE::STRING& className) {
    Register(Awake(olderReaders), extension, className,
             "%s: bitmap reader of .%s is already registered (%s)\n");
}

void RegisterBitmapSniffer(const GCPTR<BITMAP_SNIFFER>& sniffer) {
    SNIFFER_LIST& list = Awake(sniffers);
    list.Add(sniffer);
    // The stable sort keeps sniffers of equal priority in the order they were registered.
    std::stable_sort(list.begin(), list.end(),
                     [](const GCPTR<BITMAP_SNIFFER>& a, const GCPTR<BITMAP_SNIFFER>& b) {
                         return a->GetPriority() > b->GetPriority();
                     });
}

CORE::STRING FindBitmapReader3Class(const CORE::STRING& extension) {
    return FindClass(readers3, extension);
}

CORE::STRING FindBitmapWriterClass(const CORE::STRING& extension) {
    return FindClass(writers, extension);
}

GCPTR<BITMAPI3> OpenBitmapReader3(const GCPTR<VFS::ISTREAM>& stream) {
    const CORE::STRING extension = CORE::GetPathExtension(stream->GetName());
    if (GCPTR<BITMAPI3> reader = Sniff(extension, stream))
        return reader;
    const CORE::STRING className = FindBitmapReader3Class(extension);
    // A reader whose Read returns false ends in the same exception as an extension without a
    // reader, so the message alone does not tell the two cases apart.
    if (!className.IsEmpty()) {
        GCPTR<BITMAPI3> reader = CORE::CreateObjectAs<BITMAPI3>(kReaderGroup3, className);
        if (reader->Read(stream))
            return reader;
    }
    OXLIN_THROW(UnknownBitmapFormat(stream->GetFullName() + ": unknown bitmap format (" + extension + ",3)"));
}

GCPTR<BITMAPI3> OpenBitmapFile3(const CORE::STRING& path) {
    return OpenBitmapReader3(VFS::OpenInputStream(path));
}

GCPTR<BITMAPI3> OpenBitmap3(const CORE::STRING& name, const CORE::ARRAY<CORE::STRING>& prefixes) {
    return SearchPrefixes(name, prefixes, ": cant open file,3", OpenBitmapFile3);
}

GCPTR<BITMAPI> OpenBitmapReader(const GCPTR<VFS::ISTREAM>& stream) {
    const CORE::STRING className = FindClass(olderReaders, CORE::GetPathExtension(stream->GetName()));
    if (!className.IsEmpty()) {
        GCPTR<BITMAPI> reader = CORE::CreateObjectAs<BITMAPI>(kReaderGroup, className);
        if (reader->Read(stream))
            return reader;
        // The older reader may have consumed part of the stream, and the newer route needs it from
        // the start.
        stream->Rewind();
    }
    return new BITMAP_READER3_WRAPPER(OpenBitmapReader3(stream));
}

GCPTR<BITMAPI> OpenBitmapFile(const CORE::STRING& path) {
    return OpenBitmapReader(VFS::OpenInputStream(path));
}

GCPTR<BITMAPI> OpenBitmap(const CORE::STRING& name, const CORE::ARRAY<CORE::STRING>& prefixes) {
    return SearchPrefixes(name, prefixes, ": cant open file", OpenBitmapFile);
}

void WriteBitmap(const GCPTR<VFS::OSTREAM>& stream, int width, int height, const PIXEL_BUFFER& pixels) {
    const CORE::STRING extension = CORE::GetPathExtension(stream->GetName());
    const CORE::STRING className = FindBitmapWriterClass(extension);
    if (className.IsEmpty())
        OXLIN_THROW(
            UnknownBitmapFormat(stream->GetFullName() + ": unknown bitmap format (" + extension + ")"));
    GCPTR<BITMAPO> writer = CORE::CreateObjectAs<BITMAPO>(kWriterGroup, className);
    writer->Write(stream, width, height, pixels);
}

void WriteBitmapFile(const CORE::STRING& path, int width, int height, const PIXEL_BUFFER& pixels) {
    GCPTR<VFS::OSTREAM> stream = VFS::OpenOutputStream(path, VFS::CREATE_PATH);
    WriteBitmap(stream, width, height, pixels);
    // Reached only when the writer returned normally; its exceptions leave the function before
    // this step.
    stream->Close();
}

}  // namespace BITMAPIO
