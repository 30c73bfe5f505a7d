#pragma once

// The shared vertex buffers of RMESH13 meshes: one buffer per file key
// (folder, prefix and content name, vertex_format.h), loaded from its file
// on first lookup and again when the renderer reports it invalid. The table
// lives from start-up level 99 and is emptied when the renderer finalises.
//
// Shared vertex-buffer file: the 40-byte format, an int32 vertex count N,
// then N x stride bytes.

#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "render/device/render_interface.h"

namespace RENDER {

class VB_HASH {
public:
    // The buffer of the format's file under the prefix, loaded when absent
    // or invalid. Without a table (level 99 asleep) the file is loaded
    // unshared. A missing file raises the file system's exception, a short
    // or lying one CORE::IOException.
    static GCPTR<VERTEX_BUFFER4> GetSharedVertexBuffer(const VERTEX_FORMAT& format,
                                                       const CORE::STRING& prefix);
    // Entries in the table.
    static int GetCount();
    // Files read so far (every load, for the tests and benchmarks).
    static int GetLoadCount();
    // Reads one file into a new buffer of the current renderer.
    static GCPTR<VERTEX_BUFFER4> LoadVertexBufferFile(const CORE::STRING& key);
};

}  // namespace RENDER
