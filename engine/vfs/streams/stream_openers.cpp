/*
 * Chooses which stream objects to stack on a file, using the functions registered in StreamLayers.
 * Input is probed for a compressed header and output follows the flags; the ENUMERATOR methods
 * open the file, get the basic stream and may put the string-pool layer on top.
 */
#include "vfs/streams/stream_openers.h"

#include "vfs/exceptions.h"
#include "vfs/streams/input_streams.h"
#include "vfs/streams/output_streams.h"

namespace VFS {

STREAM_LAYERS& StreamLayers() {
    // Built at the first call, so static initialisers in other sources can fill their slots in
    // whatever order they run.
    static STREAM_LAYERS layers;
    return layers;
}

namespace {

[[noreturn]] void RaiseNoCompression(const CORE::STRING& name) {
    RaiseUnsupported("%s: compressed streams are not available", name.c_str());
}

bool StartsCompressed(IFILE& file) {
    const STREAM_LAYERS& layers = StreamLayers();
    if (!layers.isCompressedHeader || !layers.openCompressedReader)
        return false;
    // Checked first so that a short file is simply not compressed, instead of failing in
    // ReadExactly.
    if (file.GetSize() < COMPRESSED_HEADER_SIZE)
        return false;
    unsigned char header[COMPRESSED_HEADER_SIZE];
    file.ReadExactly(header, COMPRESSED_HEADER_SIZE);
    // The probe has moved the position, and whichever reader comes next must start at the first
    // byte.
    file.Seek(0);
    return layers.isCompressedHeader(header);
}

}  // namespace

GCPTR<ISTREAM> OpenFileInputStream(const GCPTR<IFILE>& file, int preload) {
    if (StartsCompressed(*file)) {
        GCPTR<ISTREAM> reader;
        try {
            // preload serves as both switch and buffer size; 0 still gives the reader a buffer of
            // 4096 bytes.
            reader = StreamLayers().openCompressedReader(file, preload ? preload : DEFAULT_READ_BUFFER);
        } catch (const CORE::IOException&) {
            // a header that fails its second check: the file is plain bytes
            file->Seek(0);
            return new TRANSPARENT_ISTREAM(file);
        }
        // This is outside the try, so damage found while decompressing reaches the caller and does
        // not fall back to plain bytes.
        if (preload)
            return new PRELOADED_ISTREAM(*reader);
        return reader;
    }
    return new TRANSPARENT_ISTREAM(file);
}

GCPTR<OSTREAM> OpenFileOutputStream(const GCPTR<OFILE>& file, int flags) {
    if (flags & COMPRESSED) {
        if (!StreamLayers().openCompressedWriter)
            RaiseNoCompression(file->GetFullName());
        return StreamLayers().openCompressedWriter(file);
    }
    return new OSTREAM_BUFFERED_WRAPPER(file, 0);
}

GCPTR<ISTREAM> ENUMERATOR::OpenInputStream(const CORE::STRING& name, int flags) {
    GCPTR<IFILE> file = OpenFile(name, 0);
    GCPTR<ISTREAM> reader = OpenFileInputStream(file, (flags & PLAIN_STREAM) ? 0 : DEFAULT_READ_BUFFER);
    constexpr std::uint32_t native = NATIVE_STRING_POOLS | NATIVE_CLASS_NAMES;
    // Both bits are needed: a folder that keeps only string pools or only class names still gets
    // the wrapper.
    if ((reader->GetCapabilities() & native) == native || !StreamLayers().openStringPoolReader)
        return reader;
    return StreamLayers().openStringPoolReader(reader);
}

GCPTR<OSTREAM> ENUMERATOR::OpenOutputStream(const CORE::STRING& name, int flags) {
    if ((flags & COMPRESSED) && !StreamLayers().openCompressedWriter)
        RaiseNoCompression(ChildName(name));  // before the file is created and emptied
    // COMPRESSED is removed for the folder because the stream does the compressing; the full flags
    // go to OpenFileOutputStream.
    GCPTR<OFILE> file = CreateFile(name, (flags & ~COMPRESSED) | CREATE | TRUNCATE);
    GCPTR<OSTREAM> writer = OpenFileOutputStream(file, flags);
    if ((flags & PLAIN_STREAM) || !StreamLayers().openStringPoolWriter)
        return writer;
    // The pool writer is the outer layer, so with COMPRESSED its output is compressed as well.
    return StreamLayers().openStringPoolWriter(writer);
}

}  // namespace VFS
