#pragma once

// A file opened for reading standing where a writable file is expected: the
// reading operations go to the file, every writing operation raises
// CORE::IOException "<full name>: cant write to read-only file". The disk
// back-end uses it to open a container file that cannot be opened for
// writing (read-only, or open elsewhere) as a folder.

#include "vfs/file_interfaces.h"

namespace VFS {

class OFILE_ADAPTOR_FOR_IFILE : public OFILE {
public:
    explicit OFILE_ADAPTOR_FOR_IFILE(const GCPTR<IFILE>& file) : OFILE(file->GetName()), file_(file) {}

    CORE::STRING GetFolderClass() const override { return file_->GetFolderClass(); }
    CORE::STRING GetFolderClass6() const override { return file_->GetFolderClass6(); }
    FILETIME GetCreationTime() const override { return file_->GetCreationTime(); }
    FILETIME GetLastAccessTime() const override { return file_->GetLastAccessTime(); }
    FILETIME GetLastWriteTime() const override { return file_->GetLastWriteTime(); }
    int GetSize() override { return file_->GetSize(); }
    int Tell() override { return file_->Tell(); }
    void Seek(int position) override { file_->Seek(position); }
    void Skip(int count) override { file_->Skip(count); }
    void SeekFromEnd(int count) override { file_->SeekFromEnd(count); }
    int Read(void* buffer, int count) override { return file_->Read(buffer, count); }
    CORE::STRING ReadPoolString(int index) override { return file_->ReadPoolString(index); }
    void GetPoolStrings(STRING_ARRAY& out) override { file_->GetPoolStrings(out); }
    GCPTR<ENUMERATOR> GetFolder() const override { return file_->GetFolder(); }
    CORE::STRING GetFullName() const override { return file_->GetFullName(); }
    int IsReadOnly() const override { return 1; }
    GCPTR<REFERENCEABLE> GetCryptor(int a, int b) override { return file_->GetCryptor(a, b); }
    void ReservedNoOp() override { file_->ReservedNoOp(); }
    int ReservedTrue() override { return file_->ReservedTrue(); }
    int GetHandle() const override { return file_->GetHandle(); }

    void SetSize(int) override { RaiseReadOnly(); }
    void Truncate() override { RaiseReadOnly(); }
    void Write(const void*, int) override { RaiseReadOnly(); }
    int WritePoolString(const CORE::STRING&) override { RaiseReadOnly(); }
    void SetPoolStrings(const STRING_ARRAY&) override { RaiseReadOnly(); }
    void SetFolderClasses(const CORE::STRING&, const CORE::STRING&) override { RaiseReadOnly(); }
    void SetTimes(const FILETIME*, const FILETIME*, const FILETIME*) override { RaiseReadOnly(); }
    void FinishWrite(int) override {}

    const GCPTR<IFILE>& GetTarget() const { return file_; }

private:
    [[noreturn]] void RaiseReadOnly() const;

    GCPTR<IFILE> file_;
};

}  // namespace VFS
