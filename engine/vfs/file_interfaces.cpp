/*
 * Supplies the default behaviour that back-ends inherit for folders and files. Names are built by
 * climbing the parent chain, paths are resolved by the shared walk functions, and optional
 * features such as links, mounts and string pools either raise an unsupported error or answer
 * empty. The defaults call the virtual methods, so a back-end that overrides GetParent, GetFolder
 * or Read changes their results as well.
 */
#include "vfs/file_interfaces.h"

#include <memory>

#include "vfs/exceptions.h"
#include "vfs/path_syntax.h"
#include "vfs/path_walk.h"

namespace VFS {

namespace {

constexpr const char INTERNALS_SOURCE[] = "include\\VFSInternals";
constexpr const char VFS_SOURCE[] = "CoreDLL\\VFS";

CORE::STRING JoinName(const CORE::STRING& folder, const CORE::STRING& name) {
    return folder + GetSeparator() + name;
}

}  // namespace

// Answers a reference so that a caller can reset the count; the event handler only adds, so two
// events with three live objects and no reset between them give 6.
int& LiveObjectCounter() {
    static int counter = 0;
    return counter;
}

void FS_OBJECT::OnEvent(DEBUG_ENUMERATION_EVENT*) {
    ++LiveObjectCounter();
}

// ---- ENUMERATOR ----

CORE::STRING ENUMERATOR::GetNativePath() const {
    GCPTR<ENUMERATOR> parent = GetParent();
    // The recursion ends at a folder without a parent or at an override that does not ask its
    // parent. With the default throughout, "c" in "b" in the top folder "a" gives "a\b\c".
    return parent ? JoinName(parent->GetNativePath(), GetName()) : GetName();
}

CORE::STRING ENUMERATOR::GetFullName() const {
    GCPTR<ENUMERATOR> parent = GetParent();
    return parent ? JoinName(parent->GetFullName(), GetName()) : GetName();
}

GCPTR<ENUMERATOR> ENUMERATOR::GetParent() const {
    return {};
}

CORE::UID ENUMERATOR::GetVolumeId() const {
    return CORE::CreateNullUid();
}

GCPTR<ENUMERATOR> ENUMERATOR::ResolvePath(const CORE::STRING& path, int flags) {
    return WalkToFolder(*this, path, flags);
}

GCPTR<ENUMERATOR> ENUMERATOR::ResolveParentFolder(const CORE::STRING& path, int flags) {
    return WalkToParentFolder(*this, path, flags);
}

void ENUMERATOR::CreateSymlink(const CORE::STRING&, const CORE::STRING&) {
    RaiseUnsupportedHere(INTERNALS_SOURCE, 88, ": symlinks are not supported");
}

GCPTR<ENUMERATOR> ENUMERATOR::ResolveSymlink(const CORE::STRING&) {
    RaiseUnsupportedHere(INTERNALS_SOURCE, 90, ": symlinks are not supported");
}

void ENUMERATOR::Mount(const GCPTR<ENUMERATOR>&, int) {
    RaiseUnsupportedHere(INTERNALS_SOURCE, 93, ": mounts are not supported");
}

ENUMERATOR_ARRAY ENUMERATOR::GetMounts() const {
    // Asking for mounts is harmless on any folder and answers none, while Mount and Unmount raise.
    return ENUMERATOR_ARRAY();
}

void ENUMERATOR::Unmount(const GCPTR<ENUMERATOR>&) {
    RaiseUnsupportedHere(INTERNALS_SOURCE, 96, ": mounts are not supported");
}

CORE::STRING ENUMERATOR::ChildName(const CORE::STRING& name) const {
    return JoinName(GetFullName(), name);
}

void ENUMERATOR::RaiseCantAscend() const {
    RaiseOpening("%s: cant ascend: top of hierarchy is reached", ChildName("..").c_str());
}

GCPTR<ENUMERATOR> ENUMERATOR::OpenDotFolder(const CORE::STRING& name) const {
    if (name == ".")
        return Self();
    // The empty result tells OpenFolder that the name is an ordinary one, to be looked up as a
    // child.
    if (name != "..")
        return {};
    GCPTR<ENUMERATOR> parent = GetParent();
    // Raising here keeps ".." at a top from coming back empty, which the caller would take for an
    // ordinary child name.
    if (!parent)
        RaiseCantAscend();
    return parent;
}

void ENUMERATOR::RaiseUnsupportedHere(const char* source, int line, const char* text) const {
    // The message is joined rather than formatted, so it is not cut at 1023 characters; text must
    // bring its own ": ", as in "!UNC: mounts are not supported (UNC)".
    RaiseAt<UnsupportedOperationException>(source, line,
                                           GetFullName() + text + " (" + GetFileSystemName() + ")");
}

// ---- IFILE ----

CORE::STRING IFILE::GetFolderClass() const {
    return {};
}

CORE::STRING IFILE::GetFolderClass6() const {
    return {};
}

CORE::STRING IFILE::ReadPoolString(int index) {
    // -1 is the index WritePoolString answers for an empty string, so an empty string can be
    // stored and read back without a pool.
    if (index != -1)
        RaiseNoStringPool();
    return {};
}

void IFILE::GetPoolStrings(STRING_ARRAY& out) {
    out.Clear();
}

CORE::STRING IFILE::GetFullName() const {
    GCPTR<ENUMERATOR> folder = GetFolder();
    return folder ? JoinName(folder->GetFullName(), GetName()) : GetName();
}

int IFILE::ReadExactly(void* buffer, int count) {
    const int got = Read(buffer, count);
    // With count 10 and 4 bytes left, Read has already filled 4 bytes of the buffer when this
    // raises.
    if (got != count) {
        RaiseShortRead(GetFullName(), count, got, GetFileSystemName(), 166);
    }
    return got;
}

CORE::STRING IFILE::GetFileSystemName() const {
    GCPTR<ENUMERATOR> folder = GetFolder();
    return folder ? folder->GetFileSystemName() : CORE::STRING();
}

void IFILE::RaiseNoStringPool() const {
    RaiseUnsupported("%s: string pool is not supported (%s)", GetFullName().c_str(),
                     GetFileSystemName().c_str());
}

// ---- OFILE ----

void OFILE::SetSize(int size) {
    // Moves to the end both to learn the size and so that the zeros are appended there; the
    // caller's former position is not restored.
    SeekFromEnd(0);
    const int current = Tell();
    if (size < current) {
        RaiseAt<CORE::IOException>(VFS_SOURCE, 263,
                                   FormatMessage("%s: cant ExtendFile to %d because FileSize is %d",
                                                 GetFullName().c_str(), size, current));
    }
    // Cannot be negative after the check above: a file of 100 bytes set to 150 gets 50 zeros, and
    // one set to 100 gets no write.
    const int grow = size - current;
    if (grow > 0) {
        // The trailing parentheses zero the array, which plain new would leave undefined;
        // unique_ptr frees it even if Write raises.
        std::unique_ptr<unsigned char[]> zeros(new unsigned char[grow]());
        Write(zeros.get(), grow);
    }
}

int OFILE::WritePoolString(const CORE::STRING& text) {
    // The empty string needs no pool, so writers may pass it to any back-end.
    if (!text.IsEmpty())
        RaiseNoStringPool();
    return -1;
}

void OFILE::SetPoolStrings(const STRING_ARRAY& strings) {
    // An empty array is accepted because a file without a pool already has that state.
    if (!strings.IsEmpty())
        RaiseNoStringPool();
}

}  // namespace VFS
