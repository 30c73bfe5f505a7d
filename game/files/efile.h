#pragma once

// EFILE: the game's file interface over a plain file of the host's file
// system (films, saved arenas). The handle is -1 while closed: 0 is a valid
// descriptor.

#include "files/file_handle.h"
#include "files/vfile.h"

namespace GAME {

class EFILE : public VFILE {
public:
    EFILE() = default;
    // Opens with the modes of FILE_OPEN_MODE (file_handle.h): 0 read-only,
    // 1 create or truncate (owner read and write only), 2 read and write.
    EFILE(const char* path, int mode) { Open(path, mode); }
    ~EFILE() override { Close(); }
    EFILE(const EFILE&) = delete;
    EFILE& operator=(const EFILE&) = delete;

    // 1 when the file opened (a file open before is closed first).
    int Open(const char* path, int mode);
    void Close();
    int Handle() const { return handle_; }
    // Syncs the written data to the device; 1 when done.
    int Commit();

    int IsOpen() const override { return handle_ >= 0 ? 1 : 0; }
    // Bytes moved, or -1 on an error (also when closed).
    int Read(void* buffer, int length) override;
    int Write(const void* buffer, int length) override;
    int GetSize() const override;
    int Tell() const override;
    void Seek(int position) override;
    void SetSize(int size) override { SetLength(size); }
    // Cuts or extends the file to length (negative: the current position);
    // a length below the position moves the position there and answers it,
    // a negative request answers -1 and keeps the position; otherwise the
    // position is answered.
    int SetLength(int length);

private:
    int handle_ = -1;
    int position_ = 0;
};

}  // namespace GAME
