#pragma once

// The game's seven-operation file interface, served by the read file system
// (archive files in memory) and the write file system (container entries).

#include <cstdint>

namespace GAME {

class VFILE {
public:
    virtual ~VFILE() = default;
    virtual int IsOpen() const = 0;
    // Bytes copied; never past the file's size.
    virtual int Read(void* buffer, int length) = 0;
    virtual int Write(const void* buffer, int length) = 0;
    virtual int GetSize() const = 0;
    virtual int Tell() const = 0;
    virtual void Seek(int position) = 0;
    // -1: the current position.
    virtual void SetSize(int size) = 0;
};

}  // namespace GAME
