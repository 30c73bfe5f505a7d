#pragma once

// The codec registries and the functions that open and write image files.
//
// Readers and writers are classes made through the core's class factories:
// group "BITMAPI3" (readers), "BITMAPO" (writers) or "BITMAPI" (older
// readers), class name short ("TGA"). Each codec registers its extensions
// (stored lower-cased) with its class name; sniffers are kept by descending
// priority. The registries exist from start-up level -666; codecs register
// at level 0 (see codec_factory.h), so images open once level 0 woke.
//
// Choosing a reader: every sniffer that accepts the stream's extension is
// offered the first 64 bytes; the first reader one returns wins. Otherwise
// the lower-cased extension picks the registered reader class, whose Read
// must succeed. Otherwise UnknownBitmapFormat
// "<full name>: unknown bitmap format (<extension>,3)".

#include <cstdint>

#include "bitmaps/bitmap.h"
#include "core/containers/array.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"

namespace BITMAPIO {

inline constexpr const char* kReaderGroup3 = "BITMAPI3";
inline constexpr const char* kWriterGroup = "BITMAPO";
inline constexpr const char* kReaderGroup = "BITMAPI";

// ---- registration (a second class for an extension is a fatal error) ----

void RegisterBitmapReader3(const CORE::STRING& extension, const CORE::STRING& className);
void RegisterBitmapWriter(const CORE::STRING& extension, const CORE::STRING& className);
// The older interface's registry (no codec of the engine registers there).
void RegisterBitmapReader(const CORE::STRING& extension, const CORE::STRING& className);
// Adds the sniffer and keeps the list sorted, highest priority first.
void RegisterBitmapSniffer(const GCPTR<BITMAP_SNIFFER>& sniffer);

// The class registered for the extension (any case), "" when none.
CORE::STRING FindBitmapReader3Class(const CORE::STRING& extension);
CORE::STRING FindBitmapWriterClass(const CORE::STRING& extension);

// ---- opening (results are never null) ----

// A reader that has read the stream; UnknownBitmapFormat when none can.
GCPTR<BITMAPI3> OpenBitmapReader3(const GCPTR<VFS::ISTREAM>& stream);
// Opens the path with VFS::OpenInputStream (its OpeningException passes).
GCPTR<BITMAPI3> OpenBitmapFile3(const CORE::STRING& path);
// Tries prefix + name for each prefix in order: a file that cannot be opened
// moves on to the next prefix, any other error ends the search. None:
// VFS::OpeningException "<name>: cant open file,3".
GCPTR<BITMAPI3> OpenBitmap3(const CORE::STRING& name, const CORE::ARRAY<CORE::STRING>& prefixes);

// The older interface: a BITMAP_READER3_WRAPPER around OpenBitmapReader3
// unless an older reader is registered for the extension.
GCPTR<BITMAPI> OpenBitmapReader(const GCPTR<VFS::ISTREAM>& stream);
GCPTR<BITMAPI> OpenBitmapFile(const CORE::STRING& path);
// As OpenBitmap3, with the message "<name>: cant open file".
GCPTR<BITMAPI> OpenBitmap(const CORE::STRING& name, const CORE::ARRAY<CORE::STRING>& prefixes);

// ---- writing ----

// Writes through the writer registered for the lower-cased extension of the
// stream's name; none: UnknownBitmapFormat "<full name>: unknown bitmap
// format (<extension>)". The writer's errors pass to the caller.
void WriteBitmap(const GCPTR<VFS::OSTREAM>& stream, int width, int height, const PIXEL_BUFFER& pixels);
// Creates the file (VFS::CREATE_PATH), writes it and closes the stream.
void WriteBitmapFile(const CORE::STRING& path, int width, int height, const PIXEL_BUFFER& pixels);

}  // namespace BITMAPIO
