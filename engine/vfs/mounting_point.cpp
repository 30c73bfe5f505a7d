#include "vfs/mounting_point.h"

#include "core/debug_output.h"
#include "vfs/exceptions.h"
#include "vfs/path_syntax.h"

namespace VFS {

namespace {

constexpr const char FILE_SYSTEM_NAME[] = "MountingPoint";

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

int ENUMERATOR_MOUNTING_POINT::FindSubPoint(const CORE::STRING& name) const {
    for (int i = 0; i < subPoints_.Count(); ++i) {
        if (SameName(subPoints_[i]->GetName(), name))
            return i;
    }
    return -1;
}

void ENUMERATOR_MOUNTING_POINT::Delete(const CORE::STRING& path) {
    CORE::STRING name, rest;
    if (SplitPath(path, PATH_USE::FOLDER, name, rest)) {
        OpenFolder(name, 0)->Delete(rest);
        return;
    }
    const int point = FindSubPoint(name);
    if (point >= 0) {
        subPoints_.Erase(point);
        return;
    }
    const ENUMERATOR_ARRAY mounted = mounted_;
    for (const GCPTR<ENUMERATOR>& folder : mounted) {
        try {
            folder->Delete(name);
            return;
        } catch (const CORE::IOException&) {
            // the next mounted folder may hold it
        }
    }
    RaiseOpening("%s: no such file (%s)", ChildName(name).c_str(), FILE_SYSTEM_NAME);
}

void ENUMERATOR_MOUNTING_POINT::Rename(const CORE::STRING& oldName, const CORE::STRING& newName) {
    const ENUMERATOR_ARRAY mounted = mounted_;
    for (const GCPTR<ENUMERATOR>& folder : mounted) {
        try {
            folder->Rename(oldName, newName);
            return;
        } catch (const CORE::IOException&) {
            // the next mounted folder may hold it
        }
    }
    RaiseUnsupported("%s: renaming is not supported (%s)", ChildName(oldName).c_str(), FILE_SYSTEM_NAME);
}

GCPTR<IFILE> ENUMERATOR_MOUNTING_POINT::OpenFile(const CORE::STRING& path, int flags) {
    CORE::STRING name, rest;
    if (SplitPath(path, PATH_USE::FILE, name, rest))
        return OpenFolder(name, IntermediateFlags(flags))->OpenFile(rest, flags);
    const ENUMERATOR_ARRAY mounted = mounted_;
    for (const GCPTR<ENUMERATOR>& folder : mounted) {
        try {
            GCPTR<IFILE> file = folder->OpenFile(name, flags);
            if (file)
                return file;
        } catch (const CORE::IOException&) {
            // the next mounted folder may hold it
        }
    }
    RaiseOpening("%s: cant open file (%s)", ChildName(name).c_str(), FILE_SYSTEM_NAME);
}

GCPTR<OFILE> ENUMERATOR_MOUNTING_POINT::CreateFile(const CORE::STRING& path, int flags) {
    CORE::STRING name, rest;
    if (SplitPath(path, PATH_USE::FILE, name, rest))
        return OpenFolder(name, IntermediateFlags(flags))->CreateFile(rest, flags);
    const ENUMERATOR_ARRAY mounted = mounted_;
    for (const GCPTR<ENUMERATOR>& folder : mounted) {
        try {
            GCPTR<OFILE> file = folder->CreateFile(name, flags);
            if (file)
                return file;
        } catch (const CORE::IOException&) {
            // the next mounted folder may accept it
        }
    }
    RaiseOpening("%s: cant open file (%s)", ChildName(name).c_str(), FILE_SYSTEM_NAME);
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
    if (!(flags & MOUNT_POINT_ONLY)) {
        const ENUMERATOR_ARRAY mounted = mounted_;
        for (const GCPTR<ENUMERATOR>& folder : mounted) {
            try {
                GCPTR<ENUMERATOR> found = folder->OpenFolder(name, flags);
                if (found)
                    return found;
            } catch (const CORE::IOException&) {
                // the next mounted folder may hold it
            }
        }
    }
    if (!(flags & CREATE)) {
        RaiseOpening("%s: no such folder (%s) (win32: %s\\%s)", ChildName(name).c_str(), FILE_SYSTEM_NAME,
                     GetNativePath().c_str(), name.c_str());
    }
    GCPTR<ENUMERATOR_MOUNTING_POINT> created = new ENUMERATOR_MOUNTING_POINT(Self(), name);
    subPoints_.Add(created);
    return created;
}

void ENUMERATOR_MOUNTING_POINT::Dismantle() {
    FlushMounted();
    mounted_.Clear();
    CORE::ARRAY<GCPTR<ENUMERATOR_MOUNTING_POINT>> subPoints = std::move(subPoints_);
    subPoints_ = CORE::ARRAY<GCPTR<ENUMERATOR_MOUNTING_POINT>>();
    for (const GCPTR<ENUMERATOR_MOUNTING_POINT>& point : subPoints) point->Dismantle();
}

}  // namespace VFS
