#pragma once

// Fault doubles of the container tests: sessions over a container through
// the test library's failing file, stopped at every byte; a file that ends
// the process at a chosen byte (in a forked child, on a real disk file); and
// the check that what is left is exactly the old or the new state.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>

#include "testing/failing_file.h"
#include "testing/stop_at_every_byte.h"
#include "vfs/exceptions.h"
#include "vfs/file_adaptor.h"
#include "vfs/file_interfaces.h"
#include "vfs_test_support.h"

namespace FAULT_TEST {

using FILES = std::map<std::string, std::string>;

// A file whose process ends (_exit: nothing flushed or closed) at the write
// that passes the budget; of a write longer than one sector (512 bytes) the
// bytes up to the budget land first, as with TESTING::FAILING_FILE.
class DYING_FILE : public VFS::OFILE_ADAPTOR {
public:
    DYING_FILE(const GCPTR<VFS::OFILE>& target, long long budget) : OFILE_ADAPTOR(target), budget_(budget) {}

    void Write(const void* buffer, int count) override {
        if (count > budget_) {
            if (count > 512 && budget_ > 0)
                OFILE_ADAPTOR::Write(buffer, static_cast<int>(budget_));
            _exit(0);
        }
        budget_ -= count;
        OFILE_ADAPTOR::Write(buffer, count);
    }

private:
    long long budget_;
};

// Every file below the folder, by path ('\' between components).
inline FILES Contents(VFS::ENUMERATOR& folder, const std::string& prefix = "") {
    FILES files;
    VFS::FILEINFO_ARRAY entries;
    folder.List(entries, "*", "*", "*", 1);
    for (const VFS::FILEINFO& entry : entries) {
        const std::string name = prefix + entry.name.c_str();
        if (entry.attributes & VFS::FILEINFO::IS_FOLDER) {
            for (const auto& [path, content] : Contents(*folder.OpenFolder(entry.name, 0), name + "\\"))
                files[path] = content;
        } else {
            files[name] = VFS_TEST::ReadAll(*folder.OpenFile(entry.name, 0));
        }
    }
    return files;
}

inline void Put(VFS::ENUMERATOR& folder, const std::string& path, const std::string& content) {
    GCPTR<VFS::OFILE> file = folder.CreateFile(path.c_str(), VFS::CREATE | VFS::TRUNCATE | VFS::CREATE_PATH);
    VFS_TEST::WriteText(*file, content);
}

// A session over a container: the state before, the work, the state after.
struct SESSION {
    const char* name;
    FILES before;
    std::function<void(VFS::ENUMERATOR&)> work;
    FILES after;
};

// How a test opens a container file as a folder and closes it again.
struct CONTAINER_KIND {
    std::function<GCPTR<VFS::ENUMERATOR>(const GCPTR<VFS::OFILE>& file, bool create)> open;
    std::function<void(GCPTR<VFS::ENUMERATOR>&)> close;
};

inline FILES ReadBack(const CONTAINER_KIND& kind, const GCPTR<VFS::OFILE>& file) {
    GCPTR<VFS::ENUMERATOR> folder = kind.open(file, false);
    FILES files = Contents(*folder);
    kind.close(folder);
    return files;
}

inline void Build(const CONTAINER_KIND& kind, const GCPTR<VFS::OFILE>& file, const FILES& files) {
    GCPTR<VFS::ENUMERATOR> folder = kind.open(file, true);
    for (const auto& [path, content] : files) Put(*folder, path, content);
    kind.close(folder);
}

// Runs the session over file through a failing file of the budget; answers
// the bytes that landed. A stop anywhere is caught: the folder still closes.
inline long long RunWithBudget(const CONTAINER_KIND& kind, const SESSION& session,
                               const GCPTR<VFS::OFILE>& file, long long budget) {
    GCPTR<TESTING::FAILING_FILE> failing = new TESTING::FAILING_FILE(file, budget);
    try {
        GCPTR<VFS::ENUMERATOR> folder = kind.open(GCPTR<VFS::OFILE>(failing.Get()), false);
        try {
            session.work(*folder);
        } catch (const CORE::IOException&) {
            // the disk stopped during the session
        }
        kind.close(folder);
    } catch (const CORE::IOException&) {
        // the disk stopped while the folder closed
    }
    return failing->Written();
}

// Stops the session after every number of bytes it writes; each time the
// container must read back as exactly the state before or after.
inline void StopAtEveryByte(const CONTAINER_KIND& kind, const SESSION& session,
                            const std::function<GCPTR<VFS::OFILE>()>& fresh) {
    SCOPED_TRACE(session.name);
    const GCPTR<VFS::OFILE> base = fresh();
    Build(kind, base, session.before);
    const std::string image = VFS_TEST::ReadAll(*base);
    int failures = 0;
    TESTING::StopAtEveryByte([&](long long budget) {
        GCPTR<VFS::OFILE> file = fresh();
        file->Write(image.data(), static_cast<int>(image.size()));
        const long long written = RunWithBudget(kind, session, file, budget);
        const FILES state = ReadBack(kind, file);
        if (budget == TESTING::FAILING_FILE::kNoLimit)
            EXPECT_EQ(state, session.after);
        else if (state != session.before && state != session.after && ++failures <= 3)
            ADD_FAILURE() << "stopped after " << budget << " bytes";
        return written;
    });
    EXPECT_EQ(failures, 0);
}

// Runs child in a forked process and waits for it; false when it did not
// end with status 0.
inline bool InChildProcess(const std::function<void()>& child) {
    const pid_t pid = fork();
    if (pid == 0) {
        try {
            child();
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace FAULT_TEST
