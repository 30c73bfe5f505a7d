// Files of the disk back-end: IFILE_WIN32 and OFILE_WIN32.

#include <climits>

#include "core/base/debug_output.h"
#include "platform/storage/file_service.h"
#include "platform/storage/win_error.h"
#include "vfs/disk/disk_fs.h"
#include "vfs/exceptions.h"
#include "vfs/path_syntax.h"
#include "vfs/recognisers.h"

namespace VFS {

namespace {

// Raises UnsupportedOperationException for an attribute the disk does not offer.
void CheckFileFlags(const CORE::STRING& nativePath, int flags) {
    if (flags & RAW)
        RaiseUnsupported("%s: RAW attribute is not supported (Win32)", nativePath.c_str());
    if (flags & COMPRESSED)
        RaiseUnsupported("%s: COMPRESSED attribute is not supported (Win32)\n", nativePath.c_str());
    if (flags & ENCRYPTED)
        RaiseUnsupported("%s: ENCRYPTED attribute is not supported (Win32)\n", nativePath.c_str());
}

// TRUNCATE is tested first, so TRUNCATE | CREATE gives CREATE_ALWAYS and the old content goes.
// With neither flag the result is OPEN_EXISTING, and a missing file makes the open fail.
platform::DISPOSITION DispositionOf(int flags) {
    if (flags & TRUNCATE)
        return platform::DISPOSITION::CREATE_ALWAYS;
    if (flags & CREATE)
        return platform::DISPOSITION::OPEN_ALWAYS;
    return platform::DISPOSITION::OPEN_EXISTING;
}

}  // namespace

// ---- WIN32_FILE_PART ----

template <class BASE>
WIN32_FILE_PART<BASE>::WIN32_FILE_PART(const GCPTR<ENUMERATOR>& folder, const CORE::STRING& name, int flags,
                                       unsigned access, unsigned share)
    : BASE(name), folder_(folder) {
    // Without a folder the name is itself the native path. With one, a folder at "." and the name
    // "a.txt" give ".\a.txt".
    const CORE::STRING nativePath = folder ? folder->GetNativePath() + GetSeparator() + name : name;
    // The flags must be checked before the open: with TRUNCATE the open itself empties the file,
    // and a refused attribute has to leave the disk as it was.
    CheckFileFlags(nativePath, flags);
    handle_ = platform::OpenFile(nativePath.c_str(), access, share, DispositionOf(flags));
    // Raising from the constructor means the destructor does not run, which leaks nothing because
    // there is no valid handle to close.
    if (handle_ == platform::INVALID_FILE_HANDLE) {
        RaiseOpening("%s: cant open file (%s, %d)", this->GetFullName().c_str(),
                     this->GetFileSystemName().c_str(), platform::LastFileError());
    }
}

template <class BASE>
WIN32_FILE_PART<BASE>::~WIN32_FILE_PART() {
    if (handle_ != platform::INVALID_FILE_HANDLE)
        platform::CloseFile(handle_);
}

template <class BASE>
void WIN32_FILE_PART<BASE>::NoteSeekFailure() const {
    // The flag is false by default and IFILE_WIN32 sets it, so a failed seek on an OFILE_WIN32
    // goes straight on to the exception.
    if (breakOnInvalidHandle_ && platform::LastFileError() == platform::WIN_INVALID_HANDLE)
        CORE::DebugBreak();
}

template <class BASE>
int WIN32_FILE_PART<BASE>::Narrow(std::int64_t value, const char* what) const {
    // INT_MAX itself, 2147483647, still passes; 2147483648 raises instead of wrapping to a
    // negative int.
    if (value < 0 || value > INT_MAX) {
        RaiseIOError("%s: %s %lld is out of range (%s)", this->GetFullName().c_str(), what,
                     static_cast<long long>(value), this->GetFileSystemName().c_str());
    }
    return static_cast<int>(value);
}

template <class BASE>
std::int64_t WIN32_FILE_PART<BASE>::Position() const {
    // A move of 0 bytes from the current place leaves the file pointer alone and reports where it
    // is.
    std::int64_t position = 0;
    if (!platform::SeekFile(handle_, 0, platform::SEEK_ORIGIN::CURRENT, position)) {
        NoteSeekFailure();
        RaiseIOError("%s: cant tell seek pointer (%s, %d)", this->GetFullName().c_str(),
                     this->GetFileSystemName().c_str(), platform::LastFileError());
    }
    return position;
}

template <class BASE>
CORE::STRING WIN32_FILE_PART<BASE>::GetFolderClass() const {
    // Judged by the name alone: the content is not read, so a file with a container's extension
    // reports "FOLDER" even if no recogniser would accept it.
    return IsFolderFileName(this->GetName(), 1) ? CORE::STRING("FOLDER") : CORE::STRING();
}

template <class BASE>
CORE::STRING WIN32_FILE_PART<BASE>::GetFolderClass6() const {
    return IsFolderFileName(this->GetName(), 1) ? CORE::STRING("FOLDER6") : CORE::STRING();
}

namespace {

// One of the three times of an open file; raises "<full name>: cant get <what> (...)".
template <class FILE>
FILETIME TimeOf(const FILE& file, std::uint64_t platform::FILE_TIMES::*member, const char* what) {
    platform::FILE_TIMES times;
    if (!platform::GetFileTimes(file.GetHandle(), times)) {
        RaiseIOError("%s: cant get %s (%s, %d)", file.GetFullName().c_str(), what,
                     file.GetFileSystemName().c_str(), platform::LastFileError());
    }
    // The member pointer picks one of the three times, so the three getters share one query and
    // one form of error message.
    return times.*member;
}

}  // namespace

template <class BASE>
FILETIME WIN32_FILE_PART<BASE>::GetCreationTime() const {
    return TimeOf(*this, &platform::FILE_TIMES::creation, "creation time");
}

template <class BASE>
FILETIME WIN32_FILE_PART<BASE>::GetLastAccessTime() const {
    return TimeOf(*this, &platform::FILE_TIMES::lastAccess, "last access time");
}

template <class BASE>
FILETIME WIN32_FILE_PART<BASE>::GetLastWriteTime() const {
    return TimeOf(*this, &platform::FILE_TIMES::lastWrite, "last write time");
}

template <class BASE>
int WIN32_FILE_PART<BASE>::GetSize() {
    // The size is found by moving the handle's own file pointer to the end, so the old position
    // has to be saved first. At position 10 of a 100-byte file the pointer goes to 100, which is
    // the size, and then back to 10.
    const std::int64_t position = Position();
    std::int64_t size = 0;
    if (!platform::SeekFile(handle_, 0, platform::SEEK_ORIGIN::END, size)) {
        NoteSeekFailure();
        RaiseIOError("%s: cant seek to %d(th) byte from end (%s, %d)", this->GetFullName().c_str(), 0,
                     this->GetFileSystemName().c_str(), platform::LastFileError());
    }
    std::int64_t back = 0;
    if (!platform::SeekFile(handle_, position, platform::SEEK_ORIGIN::BEGIN, back) || back != position) {
        NoteSeekFailure();
        RaiseIOError("%s: cant seek to %lld(th) byte (%s, %d)", this->GetFullName().c_str(),
                     static_cast<long long>(position), this->GetFileSystemName().c_str(),
                     platform::LastFileError());
    }
    // Narrowing comes after the pointer is restored, so a file too large for an int raises with
    // its position unchanged.
    return Narrow(size, "file size");
}

template <class BASE>
int WIN32_FILE_PART<BASE>::Tell() {
    return Narrow(Position(), "file position");
}

template <class BASE>
void WIN32_FILE_PART<BASE>::Seek(int position) {
    std::int64_t reached = 0;
    // The position reached is compared too, so a seek that succeeds but lands elsewhere also
    // counts as a failure.
    if (!platform::SeekFile(handle_, position, platform::SEEK_ORIGIN::BEGIN, reached) ||
        reached != position) {
        NoteSeekFailure();
        RaiseIOError("%s: cant seek to %d(th) byte (%s, %d)", this->GetFullName().c_str(), position,
                     this->GetFileSystemName().c_str(), platform::LastFileError());
    }
}

template <class BASE>
void WIN32_FILE_PART<BASE>::Skip(int count) {
    // The count is relative and signed, so a negative one asks for a move backwards. The place
    // reached is not compared with anything, as the starting point was not read.
    std::int64_t reached = 0;
    if (!platform::SeekFile(handle_, count, platform::SEEK_ORIGIN::CURRENT, reached)) {
        NoteSeekFailure();
        RaiseIOError("%s: cant seek to skip %d byte(s) (%s, %d)", this->GetFullName().c_str(), count,
                     this->GetFileSystemName().c_str(), platform::LastFileError());
    }
}

template <class BASE>
void WIN32_FILE_PART<BASE>::SeekFromEnd(int count) {
    std::int64_t reached = 0;
    // The count is the distance back from the end: 10 in a 100-byte file lands on 90. It is
    // widened before the minus sign, so even INT_MIN can be negated without overflow.
    if (!platform::SeekFile(handle_, -static_cast<std::int64_t>(count), platform::SEEK_ORIGIN::END,
                            reached)) {
        NoteSeekFailure();
        RaiseIOError("%s: cant seek to %d(th) byte from end (%s, %d)", this->GetFullName().c_str(), count,
                     this->GetFileSystemName().c_str(), platform::LastFileError());
    }
}

template <class BASE>
int WIN32_FILE_PART<BASE>::Read(void* buffer, int count) {
    // This comes before the test on count, so with a null buffer a negative count reaches Skip.
    // The value returned is the count asked for, not the number of bytes that were left in the
    // file.
    if (!buffer) {
        Skip(count);
        return count;
    }
    // Also keeps a negative count from the cast below, where -1 would become the largest
    // std::size_t.
    if (count <= 0)
        return 0;
    std::size_t read = 0;
    platform::ReadFile(handle_, buffer, static_cast<std::size_t>(count), read);
    return static_cast<int>(read);
}

// The member bodies live in this .cpp, so other units can link only to the instantiations made
// here. A further BASE needs its own line.
template class WIN32_FILE_PART<IFILE>;
template class WIN32_FILE_PART<OFILE>;

// ---- IFILE_WIN32 ----

IFILE_WIN32::IFILE_WIN32(const GCPTR<ENUMERATOR>& folder, const CORE::STRING& name, int flags)
    : WIN32_FILE_PART(folder, name, flags, platform::ACCESS_READ, platform::SHARE_READ) {
    // Assigned in the body because a member of the base class cannot appear in this constructor's
    // initialiser list.
    breakOnInvalidHandle_ = true;
}

CORE::STRING IFILE_WIN32::ReadPoolString(int index) {
    // The index -1 stands for the empty string, matching what OFILE_WIN32::WritePoolString returns
    // for one. It therefore reads back as empty, and any other index raises.
    if (index != -1) {
        RaiseUnsupported("%s: string pool doesnt not supported (%s)", GetFullName().c_str(),
                         GetFileSystemName().c_str());
    }
    return {};
}

// ---- OFILE_WIN32 ----

OFILE_WIN32::OFILE_WIN32(const GCPTR<ENUMERATOR>& folder, const CORE::STRING& name, int flags)
    : WIN32_FILE_PART(folder, name, flags, platform::ACCESS_READ | platform::ACCESS_WRITE,
                      platform::SHARE_READ | platform::SHARE_WRITE) {}

// Declared [[noreturn]], so the callers need no return after it.
void OFILE_WIN32::RaiseNoPool() const {
    RaiseUnsupported("%s: string pool does not supported (%s)", GetFullName().c_str(),
                     GetFileSystemName().c_str());
}

CORE::STRING OFILE_WIN32::ReadPoolString(int index) {
    if (index != -1)
        RaiseNoPool();
    return {};
}

void OFILE_WIN32::SetSize(int size) {
    std::int64_t reached = 0;
    // SetEndOfFile acts at the file pointer, so the seek has to come first. To shrink 100 bytes to
    // 40 the pointer moves to 40 and the end is set there.
    if (!platform::SeekFile(handle_, size, platform::SEEK_ORIGIN::BEGIN, reached) || reached != size) {
        RaiseIOError("%s: cant seek to %d(th) byte (%s, %d)", GetFullName().c_str(), size,
                     GetFileSystemName().c_str(), platform::LastFileError());
    }
    if (!platform::SetEndOfFile(handle_)) {
        RaiseIOError("%s: cant ExtendFile to size %d (%s, %d)", GetFullName().c_str(), size,
                     GetFileSystemName().c_str(), platform::LastFileError());
    }
}

void OFILE_WIN32::Truncate() {
    // Cuts at the current position rather than at zero: with the pointer at 40 in a 100-byte file,
    // the last 60 bytes go. Seek first to choose the place.
    if (!platform::SetEndOfFile(handle_)) {
        RaiseIOError("%s: cant truncate (%s, %d)", GetFullName().c_str(), GetFileSystemName().c_str(),
                     platform::LastFileError());
    }
}

void OFILE_WIN32::Write(const void* buffer, int count) {
    if (count <= 0)
        return;
    // Positions and sizes are ints: a write that would end past that range is refused whole.
    if (Position() + count > INT_MAX) {
        // No system call has failed at this point, so the error code is a fixed one and not
        // LastFileError(). At position 2147483600 a write of 100 bytes ends up here, with nothing
        // written.
        RaiseIOError("%s: cant write %d byte(s) (actually written %d byte(s)) (%s, %d)",
                     GetFullName().c_str(), count, 0, GetFileSystemName().c_str(),
                     static_cast<int>(platform::WIN_FILE_TOO_LARGE));
    }
    std::size_t written = 0;
    // A short write is an error even when the call reports success. Bytes that did get out stay in
    // the file, and the message gives their number.
    if (!platform::WriteFile(handle_, buffer, static_cast<std::size_t>(count), written) ||
        written != static_cast<std::size_t>(count)) {
        RaiseIOError("%s: cant write %d byte(s) (actually written %d byte(s)) (%s, %d)",
                     GetFullName().c_str(), count, static_cast<int>(written), GetFileSystemName().c_str(),
                     platform::LastFileError());
    }
}

int OFILE_WIN32::WritePoolString(const CORE::STRING& text) {
    // An empty text needs no pool and gets the index -1, so callers without pool strings work
    // unchanged on a disk file.
    if (!text.IsEmpty())
        RaiseNoPool();
    return -1;
}

void OFILE_WIN32::SetPoolStrings(const STRING_ARRAY& strings) {
    if (!strings.IsEmpty())
        RaiseNoPool();
}

void OFILE_WIN32::SetTimes(const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite) {
    platform::SetFileTimes(handle_, creation, lastAccess, lastWrite);
}

}  // namespace VFS
