/*
 * Presents a PRF archive as a read-only folder of the file system. OpenArchive checks the head and
 * tables, PRF_TREE::Build merges the records into a tree, and each PRF_FOLDER is an index into
 * that shared tree. Opening an entry gets the archive file from the tree and wraps it in a window
 * with its own position. The tree does not change after Build, so its indexes stay valid for every
 * folder made from it.
 */
#include "files/prf_folder.h"

#include <memory>

#include "core/text/text.h"
#include "files/prf_archive.h"
#include "vfs/exceptions.h"
#include "vfs/ofile_adaptor_for_ifile.h"
#include "vfs/path_syntax.h"
#include "vfs/path_walk.h"
#include "vfs/recognisers.h"

namespace GAME {

namespace {

constexpr const char FILE_SYSTEM_NAME[] = "PRF";

}  // namespace

// The checked tree of one archive. It keeps no file open: each entry opened
// opens the archive again by name from the folder that holds it (so that the
// archive stays readable by others), and refuses it when the archive's size
// or write time changed since the tree was read.
class PRF_TREE : public REFERENCEABLE {
public:
    // folders and files hold indexes into the tree's two arrays, so they stay right when those
    // arrays grow.
    struct FOLDER {
        CORE::STRING name;
        int parent = 0;
        CORE::ARRAY<int> folders;
        CORE::ARRAY<int> files;
    };
    // offset counts from the start of the archive, not from the end of its head.
    struct ENTRY {
        CORE::STRING name;
        std::int32_t offset = 0;
        std::int32_t size = 0;
    };

    explicit PRF_TREE(const GCPTR<VFS::OFILE>& archive) : name_(archive->GetFullName()) {
        home_ = archive->GetFolder();
        if (!home_)
            kept_ = archive;
        fileName_ = archive->GetName();
        size_ = archive->GetSize();
        lastWrite_ = archive->GetLastWriteTime();
        // The root has to be index 0 before Build runs, which maps table index 0 to it.
        folders_.Add(FOLDER());
    }

    // byIndex translates a table index into a tree index. The two differ once a folder is listed
    // twice: for "A" in the root, "a" in the root and "B" in folder 2, byIndex becomes 0, 1, 1, 2,
    // and "B" lands inside "A".
    void Build(const PRF_TABLES& tables) {
        CORE::ARRAY<int> byIndex;
        byIndex.Add(0);
        for (const PRF_FOLDER_RECORD& record : tables.Folders()) {
            // In range because ReadFolders accepts only parents that come earlier in the table.
            const int parent = byIndex[record.parent];
            int folder = FindFolder(parent, record.name);
            if (folder < 0) {
                folder = folders_.Count();
                FOLDER& made = folders_.Add(FOLDER());
                made.name = record.name;
                made.parent = parent;
                folders_[parent].folders.Add(folder);
            }
            byIndex.Add(folder);
        }
        for (const PRF_FILE_RECORD& record : tables.Files()) {
            // folders_ no longer grows in this loop, so the reference stays good.
            FOLDER& folder = folders_[byIndex[record.folder]];
            // Records apply in table order: a later one for the same path replaces offset and
            // size, a negative size takes the path away, and a still later one can bring it back.
            const int file = FindFile(byIndex[record.folder], record.name);
            if (record.size < 0) {
                // Only the folder's list loses the index; the ENTRY stays in files_, so that other
                // indexes keep their meaning. An index occurs once in a list, so stepping on after
                // Erase misses nothing. Deleting an unknown name does nothing.
                for (int i = 0; file >= 0 && i < folder.files.Count(); ++i)
                    if (folder.files[i] == file)
                        folder.files.Erase(i);
                continue;
            }
            ENTRY& entry = file >= 0 ? files_[file] : files_.Add(ENTRY());
            if (file < 0) {
                entry.name = record.name;
                // The entry was appended just above, so its index is the last one.
                folder.files.Add(files_.Count() - 1);
            }
            entry.offset = record.offset;
            entry.size = record.size;
        }
    }

    const FOLDER& Folder(int index) const { return folders_[index]; }
    const ENTRY& File(int index) const { return files_[index]; }

    // Build and the lookups share this comparison, so no folder holds two subfolders whose names
    // differ only in case. FindFile does the same for files.
    int FindFolder(int in, const char* name) const {
        for (int folder : folders_[in].folders)
            if (folders_[folder].name.CompareNoCase(name) == 0)
                return folder;
        return -1;
    }
    int FindFile(int in, const char* name) const {
        for (int file : folders_[in].files)
            if (files_[file].name.CompareNoCase(name) == 0)
                return file;
        return -1;
    }

    // The archive file to read entries from.
    GCPTR<VFS::IFILE> Source() const {
        // With kept_, all entries share one file and its pointer; otherwise each call opens the
        // archive anew.
        GCPTR<VFS::IFILE> source = kept_ ? GCPTR<VFS::IFILE>(kept_) : home_->OpenFile(fileName_, 0);
        // The offsets were checked against the archive as it was then; in a changed one they could
        // point at other data.
        if (source->GetSize() != size_ || source->GetLastWriteTime() != lastWrite_)
            VFS::RaiseOpening("%s: archive changed since it was opened (%s)", name_.c_str(),
                              FILE_SYSTEM_NAME);
        return source;
    }
    VFS::FILETIME LastWrite() const { return lastWrite_; }

private:
    CORE::STRING name_;
    GCPTR<VFS::ENUMERATOR> home_;
    GCPTR<VFS::OFILE> kept_;  // only for an archive without a folder
    CORE::STRING fileName_;
    int size_ = 0;
    VFS::FILETIME lastWrite_ = 0;
    CORE::ARRAY<FOLDER> folders_;
    CORE::ARRAY<ENTRY> files_;
};

namespace {

// One entry: a window of the archive file.
class PRF_ENTRY_FILE : public VFS::IFILE {
public:
    // Source raises here if the archive changed, so no entry object comes into being on outdated
    // offsets. Offset, size and time are taken over, and the tree is not needed afterwards.
    PRF_ENTRY_FILE(const PRF_TREE& tree, int file, const GCPTR<VFS::ENUMERATOR>& folder)
        : IFILE(tree.File(file).name),
          source_(tree.Source()),
          folder_(folder),
          offset_(tree.File(file).offset),
          size_(tree.File(file).size),
          lastWrite_(tree.LastWrite()) {}

    VFS::FILETIME GetLastWriteTime() const override { return lastWrite_; }
    int GetSize() override { return size_; }
    int Tell() override { return position_; }
    void Seek(int position) override {
        // The end itself is a valid position: an entry of 10 bytes accepts 0 to 10.
        if (position < 0 || position > size_) {
            VFS::RaiseIOError("%s: cant seek to %d (really can seek to %d)", GetFullName().c_str(), position,
                              position < 0 ? 0 : size_);
        }
        position_ = position;
    }
    // Skipping -10 from position 5 gives -5, which Clamp turns into -1 and Seek refuses.
    void Skip(int count) override {
        Seek(static_cast<int>(Clamp(static_cast<std::int64_t>(position_) + count)));
    }
    void SeekFromEnd(int count) override {
        // count runs backwards from the end: 30 in an entry of 100 bytes goes to 70.
        Seek(static_cast<int>(Clamp(static_cast<std::int64_t>(size_) - count)));
    }
    int Read(void* buffer, int count) override {
        // Stops at the entry's end, not the archive's: at position 95 of 100, a request for 20
        // bytes gets 5. At the end n is 0 and nothing is read.
        const int n = count < size_ - position_ ? count : size_ - position_;
        if (n <= 0)
            return 0;
        // Needed before every read, because another entry may have moved a shared source_. The sum
        // stays inside the archive, as ReadFiles checked offset plus size.
        source_->Seek(offset_ + position_);
        const int got = source_->Read(buffer, n);
        // Moves by what was really read, so a short read can be continued.
        position_ += got;
        return got;
    }
    GCPTR<VFS::ENUMERATOR> GetFolder() const override { return folder_; }
    int IsReadOnly() const override { return 1; }

private:
    // Out-of-range positions still reach Seek's error, without overflowing.
    static std::int64_t Clamp(std::int64_t position) { return position < -1 ? -1 : position; }

    GCPTR<VFS::IFILE> source_;
    GCPTR<VFS::ENUMERATOR> folder_;
    std::int32_t offset_;
    int size_;
    int position_ = 0;
    VFS::FILETIME lastWrite_;
};

}  // namespace

GCPTR<VFS::ENUMERATOR> PRF_FOLDER::OpenArchive(const GCPTR<VFS::OFILE>& file) {
    const CORE::STRING name = file->GetFullName();
    const std::int64_t size = file->GetSize();
    unsigned char bytes[kPrfHeadSize];
    PRF_HEAD head;
    file->Seek(0);
    // The size is tested first, so a file shorter than the head is not read at all. A file that is
    // no PRF archive gets a different error from one whose tables are broken.
    if (size < kPrfHeadSize || file->Read(bytes, kPrfHeadSize) != kPrfHeadSize || !ReadPrfHead(bytes, head))
        VFS::RaiseInvalidSignature("%s: not an archive (%s)", name.c_str(), FILE_SYSTEM_NAME);
    const char* why = CheckPrfTableSizes(head, size);
    PRF_TABLES tables;
    if (why == nullptr) {
        // Neither negative nor larger than the file, since CheckPrfTableSizes has passed.
        const std::int64_t length = head.folderTableSize + head.fileTableSize;
        std::unique_ptr<unsigned char[]> scrambled(new unsigned char[static_cast<std::size_t>(length) + 1]);
        // The tables are the last bytes: in a file of 10000 bytes with tables of 300 and 700,
        // reading starts at 9000.
        file->Seek(static_cast<int>(size - length));
        file->ReadExactly(scrambled.get(), static_cast<int>(length));
        why = tables.Read(scrambled.get(), head, size);
    }
    // Done before either outcome, so the file is not left standing in its tables.
    file->Seek(0);
    if (why != nullptr)
        VFS::RaiseOpening("%s: broken archive (%s) (%s)", name.c_str(), why, FILE_SYSTEM_NAME);
    GCPTR<PRF_TREE> tree = new PRF_TREE(file);
    tree->Build(tables);
    // The root folder takes the archive's own name and folder, so it stands where the archive file
    // stands.
    return new PRF_FOLDER(tree, 0, file->GetFolder(), file->GetName());
}

PRF_FOLDER::PRF_FOLDER(const GCPTR<PRF_TREE>& tree, int folder, const GCPTR<VFS::ENUMERATOR>& parent,
                       const CORE::STRING& name)
    : ENUMERATOR(name), tree_(tree), folder_(folder), parent_(parent) {}

PRF_FOLDER::~PRF_FOLDER() = default;

CORE::STRING PRF_FOLDER::GetFileSystemName() const {
    return FILE_SYSTEM_NAME;
}

// Delete, Rename and CreateFile refuse without a lookup, so an existing and a missing name get the
// same error.
void PRF_FOLDER::Delete(const CORE::STRING& path) {
    VFS::RaiseUnsupported("%s: deletion is not supported (%s)", ChildName(path).c_str(), FILE_SYSTEM_NAME);
}

void PRF_FOLDER::Rename(const CORE::STRING& oldName, const CORE::STRING&) {
    VFS::RaiseUnsupported("%s: renaming is not supported (%s)", ChildName(oldName).c_str(), FILE_SYSTEM_NAME);
}

GCPTR<VFS::IFILE> PRF_FOLDER::OpenFile(const CORE::STRING& path, int flags) {
    const VFS::PATH_TARGET target =
        VFS::WalkPath(*this, path, VFS::PATH_USE::FILE, VFS::IntermediateFlags(flags));
    // A path that leads into another folder is finished by that folder, which may belong to
    // another file system. The tree is searched only for names directly in this one.
    if (target.folder)
        return target.folder->OpenFile(target.part, flags);
    const int file = tree_->FindFile(folder_, target.part.c_str());
    if (file < 0)
        VFS::RaiseOpening("%s: no such file (%s)", ChildName(target.part).c_str(), FILE_SYSTEM_NAME);
    // The entry gets this folder to answer from GetFolder.
    return new PRF_ENTRY_FILE(*tree_, file, Self());
}

GCPTR<VFS::OFILE> PRF_FOLDER::CreateFile(const CORE::STRING& path, int) {
    VFS::RaiseUnsupported("%s: writing is not supported (%s)", ChildName(path).c_str(), FILE_SYSTEM_NAME);
}

void PRF_FOLDER::List(VFS::FILEINFO_ARRAY& out, const CORE::STRING& namePattern,
                      const CORE::STRING& classPattern, const CORE::STRING& class6Pattern, int) {
    // Collected aside and moved out at the end, so out keeps its old content if something raises
    // on the way.
    VFS::FILEINFO_ARRAY entries;
    const PRF_TREE::FOLDER& here = tree_->Folder(folder_);
    // Both class patterns must accept a group: "FOLDER" for classPattern leaves out the files,
    // whose class is empty.
    if (CORE::MatchWildcard(classPattern, "FOLDER") && CORE::MatchWildcard(class6Pattern, "FOLDER6")) {
        for (int index : here.folders) {
            const PRF_TREE::FOLDER& folder = tree_->Folder(index);
            if (!CORE::MatchWildcard(namePattern, folder.name))
                continue;
            VFS::FILEINFO& entry = entries.Add(VFS::FILEINFO());
            entry.name = folder.name;
            entry.className = "FOLDER";
            entry.className6 = "FOLDER6";
            entry.attributes = VFS::FILEINFO::IS_FOLDER;
            // The records carry no time of their own, so everything shows the archive's.
            entry.lastWrite = tree_->LastWrite();
        }
    }
    if (CORE::MatchWildcard(classPattern, "") && CORE::MatchWildcard(class6Pattern, "")) {
        for (int index : here.files) {
            const PRF_TREE::ENTRY& file = tree_->File(index);
            if (!CORE::MatchWildcard(namePattern, file.name))
                continue;
            VFS::FILEINFO& entry = entries.Add(VFS::FILEINFO());
            entry.name = file.name;
            // Not negative here, because Build stores no entry for a deleting record.
            entry.size = static_cast<std::uint32_t>(file.size);
            entry.lastWrite = tree_->LastWrite();
        }
    }
    out = std::move(entries);
}

GCPTR<VFS::ENUMERATOR> PRF_FOLDER::OpenFolder(const CORE::STRING& name, int) {
    if (GCPTR<VFS::ENUMERATOR> dot = OpenDotFolder(name))
        return dot;
    // A real folder wins over a stored file of the same name, which is tried only when this finds
    // nothing.
    const int folder = tree_->FindFolder(folder_, name.c_str());
    if (folder < 0) {
        // A folder file stored in the archive ("Trn01\Trn.o6") opens, read
        // only, as the folder it holds.
        if (VFS::IsFolderFileName(name, 1) && tree_->FindFile(folder_, name.c_str()) >= 0)
            if (GCPTR<VFS::ENUMERATOR> inside =
                    VFS::OpenFileAsFolder(new VFS::OFILE_ADAPTOR_FOR_IFILE(OpenFile(name, 0))))
                return inside;
        // Reached for an unknown name and also for a folder file that OpenFileAsFolder answered
        // with null.
        VFS::RaiseOpening("%s: no such folder (%s)", ChildName(name).c_str(), FILE_SYSTEM_NAME);
    }
    // Named as the archive spells it, not as the caller did.
    return new PRF_FOLDER(tree_, folder, Self(), tree_->Folder(folder).name);
}

}  // namespace GAME
