#include "vfs/mounting_point.h"

#include <type_traits>

#include "core/base/debug_output.h"
#include "vfs/exceptions.h"
#include "vfs/path_syntax.h"
#include "vfs/path_walk.h"
#include "vfs/vfs.h"

namespace VFS {

namespace {

constexpr const char FILE_SYSTEM_NAME[] = "MountingPoint";

// Asks the mounted folders in mount order until one answers (a non-empty
// result); a folder that raises CORE::IOException passes the question on.
// Works on a copy: a call may change the list.
template <class ASK>
std::invoke_result_t<ASK, const GCPTR<ENUMERATOR>&> AskMounted(const ENUMERATOR_ARRAY mounted, ASK ask) {
    for (const GCPTR<ENUMERATOR>& folder : mounted) {
        try {
            if (auto answer = ask(folder))
                return answer;
        } catch (const CORE::IOException&) {
            // the next mounted folder may answer
        }
    }
    return {};
}

}  // namespace

ENUMERATOR_MOUNTING_POINT::ENUMERATOR_MOUNTING_POINT(const GCPTR<ENUMERATOR>& parent,
                                                     const CORE::STRING& name)
    : ENUMERATOR(name), parent_(parent) {}

ENUMERATOR_MOUNTING_POINT::~ENUMERATOR_MOUNTING_POINT() {
    try {
        FlushCache();
    } catch (const CORE::Exception& error) {
        CORE::DebugTrace("%s\n", error.what());  // a destructor cannot report it
    }
    mounted_.Clear();
    subPoints_.Clear();
}

CORE::STRING ENUMERATOR_MOUNTING_POINT::GetFileSystemName() const {
    return FILE_SYSTEM_NAME;
}

void ENUMERATOR_MOUNTING_POINT::FlushMounted() {
    // A copy: a flush may release objects that change the array.
    const ENUMERATOR_ARRAY mounted = mounted_;
    for (const GCPTR<ENUMERATOR>& folder : mounted) folder->FlushCache();
}

void ENUMERATOR_MOUNTING_POINT::FlushCache() {
    FlushMounted();
    const CORE::ARRAY<GCPTR<ENUMERATOR_MOUNTING_POINT>> subPoints = subPoints_;
    for (const GCPTR<ENUMERATOR_MOUNTING_POINT>& point : subPoints) point->FlushCache();
}

bool ENUMERATOR_MOUNTING_POINT::IsDeviceName(const CORE::STRING& name) const {
    return !parent_ && name.Length() > 0 && name[0] == '!';
}

int ENUMERATOR_MOUNTING_POINT::FindSubPoint(const CORE::STRING& name) const {
    for (int i = 0; i < subPoints_.Count(); ++i) {
        if (SameName(subPoints_[i]->GetName(), name))
            return i;
    }
    return -1;
}

void ENUMERATOR_MOUNTING_POINT::Delete(const CORE::STRING& path) {
    const PATH_TARGET target = WalkPath(*this, path, PATH_USE::FOLDER, 0);
    if (target.folder) {
        target.folder->Delete(target.part);
        return;
    }
    const CORE::STRING& name = target.part;
    const int point = FindSubPoint(name);
    if (point >= 0) {
        subPoints_.Erase(point);
        return;
    }
    const bool deleted = !IsDeviceName(name) && AskMounted(mounted_, [&](const GCPTR<ENUMERATOR>& folder) {
        folder->Delete(name);
        return true;
    });
    if (!deleted)
        RaiseOpening("%s: no such file (%s)", ChildName(name).c_str(), FILE_SYSTEM_NAME);
}

void ENUMERATOR_MOUNTING_POINT::Rename(const CORE::STRING& oldName, const CORE::STRING& newName) {
    const bool renamed = !IsDeviceName(oldName) && !IsDeviceName(newName) &&
                         AskMounted(mounted_, [&](const GCPTR<ENUMERATOR>& folder) {
                             folder->Rename(oldName, newName);
                             return true;
                         });
    if (!renamed)
        RaiseUnsupported("%s: renaming is not supported (%s)", ChildName(oldName).c_str(), FILE_SYSTEM_NAME);
}

template <class FILE>
GCPTR<FILE> ENUMERATOR_MOUNTING_POINT::FileFromMounted(const CORE::STRING& path, int flags,
                                                       FILE_OPERATION<FILE> operation) {
    const PATH_TARGET target = WalkPath(*this, path, PATH_USE::FILE, IntermediateFlags(flags));
    if (target.folder)
        return ((*target.folder).*operation)(target.part, flags);
    const CORE::STRING& name = target.part;
    if (!IsDeviceName(name)) {
        if (GCPTR<FILE> file = AskMounted(mounted_, [&](const GCPTR<ENUMERATOR>& folder) {
                return ((*folder).*operation)(name, flags);
            }))
            return file;
    }
    RaiseOpening("%s: cant open file (%s)", ChildName(name).c_str(), FILE_SYSTEM_NAME);
}

GCPTR<IFILE> ENUMERATOR_MOUNTING_POINT::OpenFile(const CORE::STRING& path, int flags) {
    return FileFromMounted<IFILE>(path, flags, &ENUMERATOR::OpenFile);
}

GCPTR<OFILE> ENUMERATOR_MOUNTING_POINT::CreateFile(const CORE::STRING& path, int flags) {
    return FileFromMounted<OFILE>(path, flags, &ENUMERATOR::CreateFile);
}

void ENUMERATOR_MOUNTING_POINT::Mount(const GCPTR<ENUMERATOR>& folder, int) {
    if (folder)
        mounted_.Add(folder);
}

void ENUMERATOR_MOUNTING_POINT::Unmount(const GCPTR<ENUMERATOR>& folder) {
    if (!folder) {
        FlushMounted();
        mounted_.Clear();
        return;
    }
    for (int i = mounted_.Count() - 1; i >= 0; --i) {
        if (mounted_[i].Get() == folder.Get())
            mounted_.Erase(i);
    }
}

void ENUMERATOR_MOUNTING_POINT::List(FILEINFO_ARRAY& out, const CORE::STRING& namePattern,
                                     const CORE::STRING& classPattern, const CORE::STRING& class6Pattern,
                                     int flags) {
    FILEINFO_ARRAY all;
    const ENUMERATOR_ARRAY mounted = mounted_;
    for (const GCPTR<ENUMERATOR>& folder : mounted) {
        FILEINFO_ARRAY part;
        folder->List(part, namePattern, classPattern, class6Pattern, flags);
        all.AppendRange(part.begin(), part.end());
    }
    out = std::move(all);
}

GCPTR<ENUMERATOR> ENUMERATOR_MOUNTING_POINT::OpenFolder(const CORE::STRING& name, int flags) {
    if (GCPTR<ENUMERATOR> dot = OpenDotFolder(name))
        return dot;
    const int point = FindSubPoint(name);
    if (point >= 0)
        return subPoints_[point];
    // A device is made by its mount only; the mounted folders never see its name.
    const bool device = IsDeviceName(name);
    if (!(flags & MOUNT_POINT_ONLY) && !device) {
        if (GCPTR<ENUMERATOR> found = AskMounted(
                mounted_, [&](const GCPTR<ENUMERATOR>& folder) { return folder->OpenFolder(name, flags); }))
            return found;
    }
    if (!(flags & CREATE) || (device && !(flags & MOUNT_POINT_ONLY))) {
        RaiseOpening("%s: no such folder (%s) (win32: %s\\%s)", ChildName(name).c_str(), FILE_SYSTEM_NAME,
                     GetNativePath().c_str(), name.c_str());
    }
    GCPTR<ENUMERATOR_MOUNTING_POINT> created = new ENUMERATOR_MOUNTING_POINT(Self(), name);
    subPoints_.Add(created);
    return created;
}

void MountDevice(const char* name, const GCPTR<ENUMERATOR>& folder) {
    try {
        OpenFolder(name, CREATE | CREATE_PATH | MOUNT_POINT_ONLY)->Mount(folder, 0);
    } catch (const std::exception& error) {
        CORE::DebugTrace("%s: cant mount: %s\n", name, error.what());
    }
}

void UnmountDevice(const char* name) {
    try {
        Delete(name);
    } catch (const std::exception& error) {
        CORE::DebugTrace("%s: cant unmount: %s\n", name, error.what());
    }
}

void ENUMERATOR_MOUNTING_POINT::Dismantle() {
    FlushMounted();
    mounted_.Clear();
    CORE::ARRAY<GCPTR<ENUMERATOR_MOUNTING_POINT>> subPoints = std::move(subPoints_);
    subPoints_ = CORE::ARRAY<GCPTR<ENUMERATOR_MOUNTING_POINT>>();
    for (const GCPTR<ENUMERATOR_MOUNTING_POINT>& point : subPoints) point->Dismantle();
}

}  // namespace VFS
