#pragma once

// The handles of 6B files that the rest of the file system sees: IFILE_6B
// for reading, OFILE_6B for reading and writing. A handle keeps only its
// position and chain cursor; everything else is the shared open-file state
// (VFS6B::FILE_HELPER) of its file. Handles hold the folder they were opened
// from.

#include "vfs/file_interfaces.h"
#include "vfs_6b/file_helper.h"

namespace VFS {

// The reading side shared by both handles.
template <class BASE>
class FILE_6B_HANDLE : public BASE {
public:
    FILE_6B_HANDLE(const GCPTR<ENUMERATOR>& folder, const GCPTR<VFS6B::FILE_HELPER>& state,
                   const CORE::STRING& fullName)
        : BASE(state->GetName()), fullName_(fullName), folder_(folder), state_(state) {}

    CORE::STRING GetFolderClass() const override { return state_->GetFolderClass(); }
    CORE::STRING GetFolderClass6() const override { return state_->GetFolderClass6(); }
    // The file keeps one time; all three are it.
    FILETIME GetCreationTime() const override { return state_->GetFileTime(); }
    FILETIME GetLastAccessTime() const override { return state_->GetFileTime(); }
    FILETIME GetLastWriteTime() const override { return state_->GetFileTime(); }
    int GetSize() override { return state_->GetDataSize(); }
    int Tell() override { return position_; }
    // 0 to the size; anything else raises CORE::IOException
    // "%s: cant seek to %d (really can seek to %d)".
    void Seek(int position) override;
    void Skip(int count) override { Seek(position_ + count); }
    void SeekFromEnd(int count) override { Seek(state_->GetDataSize() - count); }
    // Past the end (another handle cut the file) reads 0 bytes and keeps the position.
    int Read(void* buffer, int count) override;
    CORE::STRING ReadPoolString(int index) override { return state_->GetListString(index); }
    void GetPoolStrings(STRING_ARRAY& out) override { state_->GetListStrings(out); }
    GCPTR<ENUMERATOR> GetFolder() const override { return folder_; }
    // The volume's name, '\' and the file's display path.
    CORE::STRING GetFullName() const override { return fullName_; }

    VFS6B::FILE_HELPER& GetState() const { return *state_; }

protected:
    CORE::STRING fullName_;
    int position_ = 0;
    GCPTR<ENUMERATOR> folder_;
    GCPTR<VFS6B::FILE_HELPER> state_;
    int cursor_ = -1;
};

class IFILE_6B final : public FILE_6B_HANDLE<IFILE> {
public:
    using FILE_6B_HANDLE::FILE_6B_HANDLE;
    int IsReadOnly() const override { return 1; }
};

class OFILE_6B final : public FILE_6B_HANDLE<OFILE> {
public:
    using FILE_6B_HANDLE::FILE_6B_HANDLE;
    int IsReadOnly() const override { return 0; }
    // Cuts (or, from a position past the end, extends) the file at the position.
    void Truncate() override { state_->SetSize(position_); }
    void Write(const void* buffer, int count) override;
    int WritePoolString(const CORE::STRING& text) override { return state_->AddListString(text); }
    void SetPoolStrings(const STRING_ARRAY& strings) override { state_->SetListStrings(strings); }
    void SetFolderClasses(const CORE::STRING& className, const CORE::STRING& className6) override {
        state_->SetFolderClasses(className, className6);
    }
    // Only the last-write time is kept; without one nothing changes.
    void SetTimes(const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite) override;
};

extern template class FILE_6B_HANDLE<IFILE>;
extern template class FILE_6B_HANDLE<OFILE>;

}  // namespace VFS
