#pragma once

// The mesh records of object files: "RMESH6" (old groups with their
// geometry in memory) and "RMESH10" to "RMESH13" (a 28-byte bounds header,
// the group count and the groups, stored from the last to the first; each
// group a shader record, collision geometry and device geometry that may be
// read now or, in backlog mode, when first drawn). The factories are
// registered under category "ROBJECT"; every count and index is checked
// against what was read and what the stream holds, and a bad record raises
// CORE::IOException naming the stream with nothing left behind.

#include "core/text/strings.h"
#include "vfs/streams/streams.h"

class RMESH;
class ROBJECT;

// Reads one mesh record of the generation (6, 10, 11, 12 or 13) from the
// stream's position; the mesh is named name.
RMESH* ReadMeshRecord(const GCPTR<VFS::ISTREAM>& stream, int generation, const CORE::STRING& name);
// The RMESH13 body of an inline mesh of a CORPUS11 tree (the corpus hook).
ROBJECT* ReadRMesh13(const CORE::STRING& name, VFS::ISTREAM& stream);
// Installs ReadRMesh13 as the corpus reader's inline mesh reader.
void InstallInlineMeshReader();
