#pragma once

// Reading "TerrainWorld" files: the input over one file (fields in
// little-endian order, strings as checked indices into the file's string
// pool) and the placed-object readers of the three record versions.

#include "terrain/terrain.h"
#include "vfs/file_interfaces.h"

class TERRAIN_INPUT {
public:
    // Takes the stream's string pool once.
    explicit TERRAIN_INPUT(VFS::ISTREAM& stream);

    void Bytes(void* out, int count) { stream_.ReadExactly(out, count); }
    int U16();
    std::uint32_t U32();
    int Int32();
    float Float();
    // The pool string of an index read from the file; -1 is the empty string,
    // any other index outside the pool raises CORE::IOException naming the file.
    CORE::STRING PoolString(int index) const;
    CORE::STRING ReadPoolString() { return PoolString(Int32()); }
    // Raises CORE::IOException unless count items of at least size bytes fit
    // in what the file has left.
    void CheckFits(std::uint64_t count, int size, const char* what);
    [[noreturn]] void Fail(const char* what) const;

    VFS::ISTREAM& Stream() const { return stream_; }

private:
    VFS::ISTREAM& stream_;
    VFS::STRING_ARRAY pool_;
};

// Version 7: 80 bytes, one tag index (-1: none).
class OTERRAIN::LOADTERWORLDOBJECT7 : public OTERRAIN::LOADTERWORLDOBJECT {
public:
    void Read(TW_OBJECT& out, TERRAIN_INPUT& input, const VECTOR3& origin) const override;
    int MinimumSize() const override { return 80; }
};

// Version 8: 78 bytes, then T tag indices.
class OTERRAIN::LOADTERWORLDOBJECT8 : public OTERRAIN::LOADTERWORLDOBJECT {
public:
    void Read(TW_OBJECT& out, TERRAIN_INPUT& input, const VECTOR3& origin) const override;
    int MinimumSize() const override { return 78; }
};

// Version 9: 82 bytes with the flags, then T tag indices.
class OTERRAIN::LOADTERWORLDOBJECT9 : public OTERRAIN::LOADTERWORLDOBJECT {
public:
    void Read(TW_OBJECT& out, TERRAIN_INPUT& input, const VECTOR3& origin) const override;
    int MinimumSize() const override { return 82; }
};

// Reads one terrain file into the given targets (the main terrain's or the
// shadow terrain's).
struct TERRAIN_FILE_TARGETS {
    CORE::STRING& folder;
    CORE::ARRAY<OTERRAIN::SQUARE>& squares;
    CORE::ARRAY<unsigned char>& heights;
    VECTOR3& min;
    VECTOR3& max;
    int& heightsX;
    int& heightsY;
    int& width;
    int& height;
    CORE::ARRAY<OTERRAIN::TW_OBJECT>& looseObjects;
};
void ReadTerrainFile(VFS::ISTREAM& stream, const OTERRAIN::LOADTERWORLDOBJECT& reader,
                     const TERRAIN_FILE_TARGETS& targets);
