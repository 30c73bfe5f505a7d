#pragma once

// File adaptors: open-file objects that stand for one shared file object
// (the target) and keep their own position, so that several of them read and
// write one file without disturbing each other. The memory file system hands
// one out for every open; other back-ends use them for their shared files.
// An adaptor also holds the target's folder, as every open file does.

#include "vfs/file_interfaces.h"

namespace VFS {

// What both adaptors share: the target, its folder and the own position.
// Every operation not listed here is the target's.
template <class BASE>
class FILE_ADAPTOR_PART : public BASE {
public:
    CORE::STRING GetFolderClass() const override { return target_->GetFolderClass(); }
    CORE::STRING GetFolderClass6() const override { return target_->GetFolderClass6(); }
    FILETIME GetCreationTime() const override { return target_->GetCreationTime(); }
    FILETIME GetLastAccessTime() const override { return target_->GetLastAccessTime(); }
    FILETIME GetLastWriteTime() const override { return target_->GetLastWriteTime(); }
    int GetSize() override { return target_->GetSize(); }
    int Tell() override { return position_; }
    void Seek(int position) override {
        target_->Seek(position);
        position_ = target_->Tell();
    }
    void Skip(int count) override {
        target_->Seek(position_ + count);
        position_ = target_->Tell();
    }
    void SeekFromEnd(int count) override {
        target_->SeekFromEnd(count);
        position_ = target_->Tell();
    }
    int Read(void* buffer, int count) override {
        target_->Seek(position_);
        const int got = target_->Read(buffer, count);
        position_ = target_->Tell();
        return got;
    }
    CORE::STRING ReadPoolString(int index) override { return target_->ReadPoolString(index); }
    void GetPoolStrings(STRING_ARRAY& out) override { target_->GetPoolStrings(out); }
    GCPTR<ENUMERATOR> GetFolder() const override { return target_->GetFolder(); }
    CORE::STRING GetFullName() const override { return target_->GetFullName(); }
    int IsReadOnly() const override { return target_->IsReadOnly(); }
    void ReservedNoOp() override { target_->ReservedNoOp(); }
    int ReservedTrue() override { return target_->ReservedTrue(); }
    int GetHandle() const override { return target_->GetHandle(); }

    const GCPTR<OFILE>& GetTarget() const { return target_; }

protected:
    explicit FILE_ADAPTOR_PART(const GCPTR<OFILE>& target)
        : BASE(target->GetName()), folder_(target->GetFolder()), target_(target) {}

    GCPTR<ENUMERATOR> folder_;  // keeps the folder alive while the file is open
    GCPTR<OFILE> target_;
    int position_ = 0;
};

// A reading adaptor.
class IFILE_ADAPTOR : public FILE_ADAPTOR_PART<IFILE> {
public:
    explicit IFILE_ADAPTOR(const GCPTR<OFILE>& target) : FILE_ADAPTOR_PART(target) {}

    GCPTR<REFERENCEABLE> GetCryptor(int a, int b) override { return target_->GetCryptor(a, b); }
};

// A writing adaptor: writes, truncation and size changes happen at its own
// position; pools, class names, times and notices go to the target.
class OFILE_ADAPTOR : public FILE_ADAPTOR_PART<OFILE> {
public:
    explicit OFILE_ADAPTOR(const GCPTR<OFILE>& target) : FILE_ADAPTOR_PART(target) {}

    void SetSize(int size) override {
        target_->SetSize(size);
        position_ = target_->Tell();
    }
    void Truncate() override {
        target_->Seek(position_);
        target_->Truncate();
        position_ = target_->Tell();
    }
    void Write(const void* buffer, int count) override {
        target_->Seek(position_);
        target_->Write(buffer, count);
        position_ = target_->Tell();
    }
    int WritePoolString(const CORE::STRING& text) override { return target_->WritePoolString(text); }
    void SetPoolStrings(const STRING_ARRAY& strings) override { target_->SetPoolStrings(strings); }
    void SetFolderClasses(const CORE::STRING& className, const CORE::STRING& className6) override {
        target_->SetFolderClasses(className, className6);
    }
    void SetTimes(const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite) override {
        target_->SetTimes(creation, lastAccess, lastWrite);
    }
    void FinishWrite(int final) override { target_->FinishWrite(final); }
    void Flush() override { target_->Flush(); }
};

}  // namespace VFS
