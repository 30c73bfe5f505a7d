/*
 * Runs one engine per process, with g_runFolder serving both as the owner of the scratch folder
 * and as the mark that the engine is started. The fuzzer's initialiser starts it before the first
 * input, and the exit handler takes it down. For an input, a target can reset the mounts, store
 * the bytes as a file, then walk the result as a stream or a folder tree.
 */
#include "fuzz_engine.h"

#include <stdlib.h>

#include "core/runtime/wakeup.h"
#include "platform/devices/input_devices.h"
#include "testing/config_folder.h"
#include "testing/scratch_folder.h"
#include "vfs/memory_fs.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace FUZZ {

namespace {

const char kMemFolder[] = "!MEM\\fuzz";
const int kTreeDepth = 8;

TESTING::SCRATCH_FOLDER* g_runFolder = nullptr;

// The scratch folder goes last because the configuration folder points at it until the engine has
// shut down.
void StopEngine() {
    VFS::FlushFolderCaches();
    CORE::Shutdown();
    delete g_runFolder;
    g_runFolder = nullptr;
}

GCPTR<VFS::ENUMERATOR> NewMemoryFolder(const char* name) {
    return new VFS::ENUMERATOR_MEM(GCPTR<VFS::ENUMERATOR>(), name);
}

GCPTR<VFS::ENUMERATOR> MakeCurrentDirectory() {
    return NewMemoryFolder(".");
}

void UnmountAll(const GCPTR<VFS::ENUMERATOR>& point) {
    for (const GCPTR<VFS::ENUMERATOR>& mounted : point->GetMounts()) point->Unmount(mounted);
}

// Replaces every folder mounted at the mounting point with a new memory folder.
void RemountMemory(const GCPTR<VFS::ENUMERATOR>& point, const char* name) {
    UnmountAll(point);
    point->Mount(NewMemoryFolder(name), 0);
}

void ReadFile(VFS::ENUMERATOR& folder, const CORE::STRING& name) {
    GCPTR<VFS::ISTREAM> stream = folder.OpenInputStream(name, 0);
    stream->GetFolderClass();
    stream->GetFolderClass6();
    VFS::STRING_ARRAY pool;
    stream->GetPoolStrings(pool);
    ReadToEnd(*stream);
}

// Depth counts down: from 8, folders at depth 0 still have their files read but their sub-folders
// stay closed, so nine levels at most. A listing that throws in a sub-folder is caught by the
// parent's loop; at the top it reaches the caller.
void ReadTreeTo(VFS::ENUMERATOR& folder, int depth) {
    VFS::FILEINFO_ARRAY entries;
    folder.List(entries, "*", "*", "*", 0);
    for (const VFS::FILEINFO& entry : entries) {
        try {
            if (entry.attributes & VFS::FILEINFO::IS_FOLDER) {
                if (depth > 0)
                    ReadTreeTo(*folder.OpenFolder(entry.name, 0), depth - 1);
            } else {
                ReadFile(folder, entry.name);
            }
        } catch (const CORE::Exception&) {
            // a damaged entry: the others are still read
        }
    }
}

}  // namespace

void StartEngine() {
    if (g_runFolder)
        return;
    // These settings precede Startup so that they already hold while it runs.
    g_runFolder = new TESTING::SCRATCH_FOLDER("oxlin-fuzz");
    TESTING::PointConfigFolderAt(g_runFolder->Path());
    platform::UseOnlyVirtualJoysticks(true);
    *VFS::CurrentDirectoryMaker() = MakeCurrentDirectory;
    CORE::Startup();
    UnmountAll(VFS::OpenFolder("!UNC", VFS::MOUNT_POINT_ONLY));  // no path reaches the disk
    ::atexit(StopEngine);
}

const std::string& RunFolder() {
    return g_runFolder->Path();
}

GCPTR<VFS::OFILE> PutFile(const CORE::STRING& path, const std::uint8_t* data, std::size_t size) {
    GCPTR<VFS::OFILE> file = VFS::GetRoot()->CreateFile(path, VFS::CREATE | VFS::TRUNCATE | VFS::CREATE_PATH);
    // An empty input skips the write and leaves an empty file.
    if (size > 0)
        file->Write(data, static_cast<int>(size));
    // Writing moved the position to the end; readers start from the first byte.
    file->Seek(0);
    return file;
}

GCPTR<VFS::OFILE> PutMemFile(const char* name, const std::uint8_t* data, std::size_t size) {
    return PutFile(CORE::STRING(kMemFolder) + "\\" + name, data, size);
}

void FreshMemoryFolder() {
    VFS::FlushFolderCaches();
    RemountMemory(VFS::OpenFolder("!MEM", VFS::MOUNT_POINT_ONLY), "!MEM");
    RemountMemory(VFS::GetRoot(), ".");
}

void ReadToEnd(VFS::ISTREAM& stream) {
    char block[4096];
    while (stream.Read(block, sizeof block) > 0) {
    }
}

void ReadTree(VFS::ENUMERATOR& folder) {
    ReadTreeTo(folder, kTreeDepth);
}

namespace {

// The exception is not a CORE::Exception, so the handler in ReadTreeTo lets it through to the
// target.
[[noreturn]] void RaiseFatal(const char*) {
    throw FATAL_ERROR_RAISED{};
}

}  // namespace

FATAL_ERRORS_RAISE::FATAL_ERRORS_RAISE() : saved_(CORE::SetFatalHandler(RaiseFatal)) {}

// Puts back the handler found at construction, so nested objects must end in reverse order.
FATAL_ERRORS_RAISE::~FATAL_ERRORS_RAISE() {
    CORE::SetFatalHandler(saved_);
}

}  // namespace FUZZ

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FUZZ::StartEngine();
    return 0;
}
