// Seeds of the file-system targets, written by the folder-file, volume,
// compressed-stream and string-pool writers.

#include <string>

#include "fuzz_engine.h"
#include "seeds.h"
#include "testing/plain_folder.h"
#include "vfs/file_interfaces.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"
#include "vfs_6b/folder_6b.h"
#include "vfs_o6/enumerator6.h"

namespace SEEDS {

namespace {

// The file starts with no bytes; the callers fill it through a folder object and then read it back
// by its path under !MEM\fuzz.
GCPTR<VFS::OFILE> NewMemFile(const char* name) {
    return FUZZ::PutMemFile(name, nullptr, 0);
}

// CREATE_PATH lets a caller name a file in a sub-folder that does not exist yet, and TRUNCATE
// drops older content. The length comes from the string's size, so zero bytes inside the content
// are written too.
void Put(VFS::ENUMERATOR& folder, const char* path, const std::string& content) {
    GCPTR<VFS::OFILE> file = folder.CreateFile(path, VFS::CREATE | VFS::TRUNCATE | VFS::CREATE_PATH);
    file->Write(content.data(), static_cast<int>(content.size()));
}

// A small tree: files at the top, in a sub-folder and deeper, one with a
// pool string and class names, one written over after a deletion.
void FillTree(VFS::ENUMERATOR& folder) {
    Put(folder, "a.txt", "alpha");
    Put(folder, "sub\\b.bin", std::string(300, 'b'));
    Put(folder, "sub\\deeper\\c", "sea");
    GCPTR<VFS::OFILE> pooled = folder.CreateFile("pooled", VFS::CREATE);
    pooled->WritePoolString("pool entry");
    pooled->SetFolderClasses("CLASS", "CLASS6");
    // Without this the handle would be held until the function returns, through the deletion and
    // rewriting below.
    pooled.Release();
    folder.Delete("a.txt");
    Put(folder, "a.txt", "again");
}

// Each seed is built in three steps: make an empty memory file, lay a folder over it, then read
// the raw bytes back.
void WriteO6Seeds() {
    struct SEED {
        const char* name;
        bool filled;
    };
    for (const SEED seed : {SEED{"empty.o6", false}, SEED{"tree.o6", true}}) {
        GCPTR<VFS::OFILE> file = NewMemFile(seed.name);
        {
            GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(file, VFS::TRUNCATE, 0);
            if (seed.filled)
                FillTree(*folder);
            // The flush and the end of this scope both come before FileBytes, so that the bytes
            // are read after the folder has written what it cached.
            folder->FlushCache();
        }
        Save("o6_folder", seed.name, FileBytes((std::string("!MEM\\fuzz\\") + seed.name).c_str()));
    }
}

void WriteVolumeSeeds() {
    for (const char* name : {"empty.6b", "tree.6b"}) {
        GCPTR<VFS::OFILE> file = NewMemFile(name);
        {
            GCPTR<VFS::ENUMERATOR> root = new VFS::FOLDER_6B(file, true, false);
            // The name is wrapped in a std::string because == on two char pointers would compare
            // addresses, not text.
            if (std::string(name) == "tree.6b")
                FillTree(*root);
            root->FlushCache();
        }
        Save("volume6b", name, FileBytes((std::string("!MEM\\fuzz\\") + name).c_str()));
    }
}

void WriteCompressedSeeds() {
    std::string mixed;
    // Gives 2000 bytes in which neighbours differ: i = 0, 1, 2 yields 0, 138, 25. The pattern
    // repeats after 251 bytes, and the largest product, 1999 * 7919, still fits an int.
    for (int i = 0; i < 2000; ++i) mixed += static_cast<char>((i * 7919) % 251);
    // Covers an empty stream, a short repetitive text, and 7000 bytes that go from one long run to
    // varied data.
    const std::string texts[] = {"", "hello hello hello, compressed world", std::string(5000, 'x') + mixed};
    int n = 0;
    for (const std::string& text : texts) {
        const std::string path = "!MEM\\fuzz\\z" + std::to_string(n);
        GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(path.c_str(), VFS::CREATE_PATH | VFS::COMPRESSED);
        out->Write(text.data(), static_cast<int>(text.size()));
        out->Close();
        // The path was built before n is raised, so the file read and the seed's name carry the
        // same number.
        Save("o6zs", "z" + std::to_string(n++), FileBytes(path.c_str()));
    }
}

// The three header forms: text with a pool ("//O6TF2"), binary pool
// ("//O6BF1", no class names) and class names only ("//O6TF1").
void WriteStringPoolSeeds() {
    struct SEED {
        const char* name;
        const char* className;
        const char* className6;
        bool pool;
    };
    // The pool flag and the class names vary independently; the last entry has neither, so it adds
    // a case beside the three header forms.
    const SEED seeds[] = {
        {"tf2", "A", "", true},
        {"bf1", "", "", true},
        {"tf1", "A", "B", false},
        {"plain", "", "", false},
    };
    // This folder covers the same place as the !MEM\fuzz paths, so a file opened here by its bare
    // name is read back below by its full path.
    GCPTR<VFS::ENUMERATOR> plain = new TESTING::PLAIN_FOLDER(VFS::OpenFolder("!MEM\\fuzz", VFS::CREATE), 0);
    for (const SEED& seed : seeds) {
        GCPTR<VFS::OSTREAM> out = plain->OpenOutputStream(seed.name, VFS::CREATE | VFS::TRUNCATE);
        out->SetFolderClasses(seed.className, seed.className6);
        if (seed.pool) {
            out->WritePoolString("one");
            // The quotes, tab and backslash are characters that a text form has to tell apart from
            // its own syntax; the binary pool gets the same entry.
            out->WritePoolString("two \"quoted\"\t\\");
        }
        out->Write("DATA", 4);
        out->Close();
        Save("string_pool", seed.name, FileBytes((std::string("!MEM\\fuzz\\") + seed.name).c_str()));
    }
}

}  // namespace

// The memory folder is renewed first because all four writers put their files in it; their file
// names do not overlap.
void WriteFileSystemSeeds() {
    FUZZ::FreshMemoryFolder();
    WriteO6Seeds();
    WriteVolumeSeeds();
    WriteCompressedSeeds();
    WriteStringPoolSeeds();
}

}  // namespace SEEDS
