#pragma once

// IFL image lists: a text file naming one image file per line (lines are
// separated by any run of carriage returns and line feeds and taken whole).
// The list's frames are the frames of every listed image, in order; a
// listed image may itself be a list or a GIF. Animated textures are stored
// this way.
//
// Strict mode (on unless the setting "nostrictifl" is set; read once, see
// RereadNoStrictIflSetting): a line containing '/', '$' or '\' is a path of
// its own; other lines, and every line without strict mode, are looked up
// in the list's folder, then in the map search folders (ending with the
// root). A missing file fails the whole list, and so does a list that names
// itself, directly or through other lists, or names no image at all.
// A listed file of an unknown format lets its UnknownBitmapFormat out.

#include "bitmaps/bitmap.h"

class BITMAPI_IFL : public BITMAPIO::BITMAPI3 {
public:
    bool Read(const GCPTR<VFS::ISTREAM>& stream) override;

private:
    void ReadList(VFS::ISTREAM& stream);
    void AddFramesOf(const CORE::STRING& line, bool strict, CORE::ARRAY<CORE::STRING>& prefixes);
};

// Forgets the kept "nostrictifl" value: the next list reads it again.
void RereadNoStrictIflSetting();
