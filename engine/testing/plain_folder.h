#pragma once

// PLAIN_FOLDER: a folder of a file system without native string pools or
// class names (or with only the capability bits a test chooses), standing in
// front of a memory folder: its files are the memory files, but they report
// this folder (so the stream layer sees its capabilities and its name
// "Plain"). Header-only: fuzz targets use it too.

#include "vfs/exceptions.h"
#include "vfs/file_adaptor.h"
#include "vfs/file_interfaces.h"

namespace TESTING {

class PLAIN_FOLDER : public VFS::ENUMERATOR {
public:
    PLAIN_FOLDER(const GCPTR<VFS::ENUMERATOR>& memory, int capabilities)
        : ENUMERATOR("plain"), memory_(memory), capabilities_(capabilities) {}

    CORE::STRING GetFileSystemName() const override { return "Plain"; }
    int GetCapabilities() const override { return capabilities_; }
    void Delete(const CORE::STRING& path) override { memory_->Delete(path); }
    void Rename(const CORE::STRING& oldName, const CORE::STRING& newName) override {
        memory_->Rename(oldName, newName);
    }
    GCPTR<VFS::IFILE> OpenFile(const CORE::STRING& path, int flags) override {
        GCPTR<VFS::IFILE> file = memory_->OpenFile(path, flags);
        return new IN(Self(), dynamic_cast<VFS::IFILE_ADAPTOR&>(*file).GetTarget());
    }
    GCPTR<VFS::OFILE> CreateFile(const CORE::STRING& path, int flags) override {
        GCPTR<VFS::OFILE> file = memory_->CreateFile(path, flags);
        return new OUT(Self(), dynamic_cast<VFS::OFILE_ADAPTOR&>(*file).GetTarget());
    }
    void List(VFS::FILEINFO_ARRAY& out, const CORE::STRING& namePattern, const CORE::STRING& classPattern,
              const CORE::STRING& class6Pattern, int flags) override {
        memory_->List(out, namePattern, classPattern, class6Pattern, flags);
    }
    GCPTR<VFS::ENUMERATOR> OpenFolder(const CORE::STRING& name, int) override {
        VFS::RaiseUnsupported("%s: no sub-folders here", name.c_str());
    }

private:
    template <class ADAPTOR>
    class IN_FOLDER : public ADAPTOR {
    public:
        IN_FOLDER(const GCPTR<VFS::ENUMERATOR>& folder, const GCPTR<VFS::OFILE>& target)
            : ADAPTOR(target), plain_(folder) {}
        GCPTR<VFS::ENUMERATOR> GetFolder() const override { return plain_; }

    private:
        GCPTR<VFS::ENUMERATOR> plain_;
    };
    using IN = IN_FOLDER<VFS::IFILE_ADAPTOR>;
    using OUT = IN_FOLDER<VFS::OFILE_ADAPTOR>;

    GCPTR<VFS::ENUMERATOR> memory_;
    int capabilities_;
};

}  // namespace TESTING
