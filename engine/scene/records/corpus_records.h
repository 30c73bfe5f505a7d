#pragma once

// CORPUS6 .. CORPUS11: the object-tree records of object files. A record is
// one object header, its parameter records (CORPUS8 on), the body of an
// inline mesh (CORPUS11, kind 'M'), then its children written the same way,
// depth first. Little-endian, packed; matrices are 16 floats followed by 4
// unused bytes.

#include "core/maths/matrix.h"
#include "core/text/strings.h"
#include "vfs/streams/streams.h"

class OBJECT;
class ROBJECT;

// Where the fields of one generation's object header lie (-1: absent).
struct CORPUS_LAYOUT {
    int generation;
    int headerSize;
    int idOffset;
    int objectMatrixOffset;
    int robjectMatrixOffset;
    int nameOffset;
    int inlineOffset;  // flag byte, then the kind byte
    int parameterCountOffset;
    int childCountOffset;
};

// One object header decoded, preset with the defaults of fields the
// generation leaves out.
struct CORPUS_HEADER {
    int id = -1;
    MATRIX4 objectMatrix = MATRIX4::Identity;
    MATRIX4 robjectMatrix = MATRIX4::Identity;
    int nameIndex = -1;
    int inlineFlag = 0;
    int inlineKind = 0;
    int parameterCount = 0;
    int childCount = 0;
};

// Reads one object header of the layout (a short one raises the stream's
// CORE::IOException).
CORPUS_HEADER ReadCorpusHeader(VFS::ISTREAM& stream, const CORPUS_LAYOUT& layout);

// The layout of CORPUS<generation> (6 .. 11), or null.
const CORPUS_LAYOUT* FindCorpusLayout(int generation);

// Trees deeper than this are refused as damaged.
inline constexpr int kMaxCorpusDepth = 256;

// Reads a whole CORPUS record of the layout's generation from the stream
// and answers the root. The folder of the object file is the current search
// folder while the records are read (restored on errors, too). Counts are
// checked against the bytes left before anything is allocated; a short or
// damaged record raises CORE::IOException and destroys what was built.
OBJECT* ReadCorpus(VFS::ISTREAM& stream, const CORPUS_LAYOUT& layout);

// The reader of the RMESH13 body that follows a CORPUS11 header of inline
// kind 'M' (name, stream -> render object), installed by the mesh records;
// while none is installed such a record raises ClassNotFoundException.
using INLINE_MESH_READER = ROBJECT* (*)(const CORE::STRING& name, VFS::ISTREAM& stream);
INLINE_MESH_READER& InlineMeshReader();
