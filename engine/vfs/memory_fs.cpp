#include "vfs/memory_fs.h"

#include <climits>
#include <cstring>

#include "core/runtime/wakeup.h"
#include "core/text/text.h"
#include "vfs/exceptions.h"
#include "vfs/file_adaptor.h"
#include "vfs/folder_cache.h"
#include "vfs/mounting_point.h"
#include "vfs/path_syntax.h"
#include "vfs/path_walk.h"
#include "vfs/streams/input_streams.h"
#include "vfs/vfs.h"
#include "vfs/vfs_events.h"

namespace VFS {

namespace {

constexpr const char FILE_SYSTEM_NAME[] = "OMemFS";
constexpr const char MOUNT_NAME[] = "!MEM";

}  // namespace

// ---- ENUMERATOR_MEM ----

ENUMERATOR_MEM::ENUMERATOR_MEM(const GCPTR<ENUMERATOR>& parent, const CORE::STRING& name)
    : ENUMERATOR(name), parent_(parent) {}

ENUMERATOR_MEM::~ENUMERATOR_MEM() {
    for (const GCPTR<OFILE_MEM>& file : files_) file->ForgetFolder();
    files_.Clear();
    FlushFolderCache(subFolders_);
}

CORE::STRING ENUMERATOR_MEM::GetFileSystemName() const {
    return FILE_SYSTEM_NAME;
}

void ENUMERATOR_MEM::FlushCache() {
    if (CONTENT_PRESERVING_FLUSH::Active())
        return;  // dropping a memory folder would lose its files
    FlushFolderCache(subFolders_);
}

void ENUMERATOR_MEM::Delete(const CORE::STRING& path) {
    if (path.IsEmpty())
        RaiseInvalidPath(path);
    const PATH_TARGET target = WalkPath(*this, path, PATH_USE::FOLDER, 0);
    if (!target.folder)
        RaiseUnsupported("%s: deletion is not supported (%s)", ChildName(path).c_str(), FILE_SYSTEM_NAME);
    target.folder->Delete(target.part);
}

void ENUMERATOR_MEM::Rename(const CORE::STRING& oldName, const CORE::STRING&) {
    RaiseUnsupported("%s: renaming is not supported (%s)", ChildName(oldName).c_str(), FILE_SYSTEM_NAME);
}

OFILE_MEM* ENUMERATOR_MEM::FindFile(const CORE::STRING& name) const {
    for (const GCPTR<OFILE_MEM>& file : files_) {
        if (SameName(file->GetName(), name))
            return file.Get();
    }
    return nullptr;
}

GCPTR<IFILE> ENUMERATOR_MEM::OpenFile(const CORE::STRING& path, int flags) {
    const PATH_TARGET target = WalkPath(*this, path, PATH_USE::FILE, IntermediateFlags(flags));
    if (target.folder)
        return target.folder->OpenFile(target.part, flags);
    const CORE::STRING& name = target.part;
    OFILE_MEM* file = FindFile(name);
    if (!file)
        RaiseOpening("%s: no such file (%s)", ChildName(name).c_str(), FILE_SYSTEM_NAME);
    return new IFILE_ADAPTOR(GCPTR<OFILE>(file));
}

GCPTR<OFILE> ENUMERATOR_MEM::CreateFile(const CORE::STRING& path, int flags) {
    const PATH_TARGET target = WalkPath(*this, path, PATH_USE::FILE, IntermediateFlags(flags));
    if (target.folder)
        return target.folder->CreateFile(target.part, flags);
    const CORE::STRING& name = target.part;
    OFILE_MEM* file = FindFile(name);
    if (file) {
        if (flags & TRUNCATE)
            file->Clear();
    } else {
        file = files_.Add(GCPTR<OFILE_MEM>(new OFILE_MEM(this, name))).Get();
    }
    return new OFILE_ADAPTOR(GCPTR<OFILE>(file));
}

void ENUMERATOR_MEM::List(FILEINFO_ARRAY& out, const CORE::STRING& namePattern,
                          const CORE::STRING& classPattern, const CORE::STRING& class6Pattern, int) {
    FILEINFO_ARRAY entries;
    if (CORE::MatchWildcard(classPattern, "FOLDER")) {
        for (const GCPTR<ENUMERATOR>& folder : subFolders_) {
            if (!CORE::MatchWildcard(namePattern, folder->GetName()))
                continue;
            FILEINFO& entry = entries.Add(FILEINFO());
            entry.name = folder->GetName();
            entry.className = "FOLDER";
            entry.className6 = "FOLDER6";
            entry.attributes = FILEINFO::IS_FOLDER;
        }
    }
    for (const GCPTR<OFILE_MEM>& file : files_) {
        if (!CORE::MatchWildcard(namePattern, file->GetName()) ||
            !CORE::MatchWildcard(classPattern, file->GetFolderClass()) ||
            !CORE::MatchWildcard(class6Pattern, file->GetFolderClass6()))
            continue;
        FILEINFO& entry = entries.Add(FILEINFO());
        entry.name = file->GetName();
        entry.className = file->GetFolderClass();
        entry.className6 = file->GetFolderClass6();
        entry.size = static_cast<std::uint32_t>(file->GetSize());
        entry.creation = file->GetCreationTime();
        entry.lastAccess = file->GetLastAccessTime();
        entry.lastWrite = file->GetLastWriteTime();
    }
    out = std::move(entries);
}

GCPTR<ENUMERATOR> ENUMERATOR_MEM::OpenFolder(const CORE::STRING& name, int) {
    if (GCPTR<ENUMERATOR> dot = OpenDotFolder(name))
        return dot;
    if (GCPTR<ENUMERATOR> cached = CachedFolder(subFolders_, name))
        return cached;
    return subFolders_.Add(GCPTR<ENUMERATOR>(new ENUMERATOR_MEM(Self(), name)));
}

// ---- OFILE_MEM ----

void OFILE_MEM::Seek(int position) {
    if (position < 0)
        RaiseIOError("%s: cant seek to %d (really can seek to 0)", GetFullName().c_str(), position);
    if (position > content_.Count()) {
        RaiseIOError("%s: cant seek to %d (really can seek to %d)", GetFullName().c_str(), position,
                     content_.Count());
    }
    position_ = position;
}

int OFILE_MEM::Read(void* buffer, int count) {
    const int n = count < content_.Count() - position_ ? count : content_.Count() - position_;
    if (n <= 0)
        return 0;
    std::memcpy(buffer, content_.data() + position_, n);
    position_ += n;
    return n;
}

CORE::STRING OFILE_MEM::ReadPoolString(int index) {
    return PoolEntry(pool_, index, GetFullName());
}

void OFILE_MEM::ResizeContent(int size) {
    const int old = content_.Count();
    content_.Resize(size);
    if (size > old)
        std::memset(content_.data() + old, 0, size - old);
}

void OFILE_MEM::Truncate() {
    ResizeContent(position_);
}

void OFILE_MEM::Write(const void* buffer, int count) {
    if (count <= 0)
        return;
    if (count > INT_MAX - position_)
        RaiseIOError("%s: cant write %d bytes at %d (file too large)", GetFullName().c_str(), count,
                     position_);
    if (position_ + count > content_.Count())
        ResizeContent(position_ + count);
    std::memcpy(content_.data() + position_, buffer, count);
    position_ += count;
}

int OFILE_MEM::WritePoolString(const CORE::STRING& text) {
    if (text.IsEmpty())
        return -1;
    for (int i = 0; i < pool_.Count(); ++i) {
        if (pool_[i] == text)
            return i;
    }
    pool_.Add(text);
    return pool_.Count() - 1;
}

void OFILE_MEM::SetFolderClasses(const CORE::STRING& className, const CORE::STRING& className6) {
    className_ = className;
    className6_ = className6;
}

void OFILE_MEM::SetTimes(const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite) {
    if (creation)
        creation_ = *creation;
    if (lastAccess)
        lastAccess_ = *lastAccess;
    if (lastWrite)
        lastWrite_ = *lastWrite;
}

void OFILE_MEM::Clear() {
    content_.Resize(0);
    position_ = 0;
    pool_.Clear();
    className_.Empty();
    className6_.Empty();
}

// ---- the mount ----

// Mounts a fresh memory file system at "!MEM" when the file system starts
// and removes it (with everything in it) when it stops.
class MOUNT_MemMount : public subscriber2<POST_INITIALIZATION_EVENT>,
                       public subscriber2<PRE_DEINITIALIZATION_EVENT> {
public:
    void OnEvent(POST_INITIALIZATION_EVENT*) override {
        MountDevice(MOUNT_NAME, new ENUMERATOR_MEM(GCPTR<ENUMERATOR>(), MOUNT_NAME));
    }
    void OnEvent(PRE_DEINITIALIZATION_EVENT*) override { UnmountDevice(MOUNT_NAME); }
};

namespace {

WAKEUP<MOUNT_MemMount, -3> memMount;

}  // namespace

}  // namespace VFS
