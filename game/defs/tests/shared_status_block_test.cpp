/*
 * Checks the status block that several game processes share: how slots are taken and freed, what
 * is published, how a busy or abandoned mutex is handled, and the access rights. Child processes
 * made by Fork play the other games. Each reports one byte when its work is done, then holds its
 * state until Finish, so the parent can look at the block at a known moment. All names carry the
 * fixture's suffix, and its destructor removes them.
 */
#include "defs/shared_status_block.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A block of this test's own, removed afterwards.
class SharedStatusBlockTest : public ::testing::Test {
protected:
    ~SharedStatusBlockTest() override {
        platform::RemoveSharedBlock(SHARED_STATUS_BLOCK::BlockName(suffix.c_str()));
        platform::RemoveSharedBlock(SHARED_STATUS_BLOCK::MutexName(suffix.c_str()));
    }

    // Runs the work in a child process and answers the byte it reports
    // through a pipe once it is ready; the child waits for the parent's word
    // before it ends (done() sends it and waits for the child).
    struct CHILD {
        pid_t pid = -1;
        int toParent = -1, toChild = -1;
        // Blocks until the child has reported. A child that dies first closes its end of the pipe,
        // so the read gets nothing and the answer is -1.
        int Report() {
            char byte = -1;
            return ::read(toParent, &byte, 1) == 1 ? byte : -1;
        }
        // Returns only after the child has ended, so whatever it released is free by then. The
        // answer is its exit code, or -1 if a signal ended it.
        int Finish() {
            const char go = 1;
            [[maybe_unused]] const auto sent = ::write(toChild, &go, 1);
            int status = 0;
            ::waitpid(pid, &status, 0);
            ::close(toParent);
            ::close(toChild);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    };
    // After the fork the child works on its own copy of the test's variables, so what the work
    // assigns through captured references is not seen in the parent.
    template <class WORK, class END>
    CHILD Fork(WORK work, END end) {
        int up[2], down[2];
        EXPECT_EQ(::pipe(up), 0);
        EXPECT_EQ(::pipe(down), 0);
        CHILD child;
        child.pid = ::fork();
        // The child leaves by _exit and never returns into the test, so it does not run the
        // fixture's destructor, which would remove the block under the parent.
        if (child.pid == 0) {
            const char byte = static_cast<char>(work());
            [[maybe_unused]] const auto sent = ::write(up[1], &byte, 1);
            char go = 0;
            [[maybe_unused]] const auto got = ::read(down[0], &go, 1);
            end();
            ::_exit(0);
        }
        ::close(up[1]);
        ::close(down[0]);
        child.toParent = up[0];
        child.toChild = down[1];
        return child;
    }

    // Made once before any fork, so children use the parent's process id and open the same names,
    // while another test process gets its own.
    const std::string suffix = "OxlinTest" + std::to_string(::getpid());
};

TEST_F(SharedStatusBlockTest, ProcessesTakeSlotsInOrderAndFreeThemAgain) {
    auto first = std::make_unique<SHARED_STATUS_BLOCK>(suffix.c_str(), "First game  1");
    ASSERT_TRUE(first->Registered());
    EXPECT_EQ(first->SlotIndex(), 0);

    // The second, in another process, takes slot 1; when it goes, the slot
    // is free for the next.
    std::unique_ptr<SHARED_STATUS_BLOCK> second;
    // The object is created and reset in the child; the parent's pointer stays null.
    CHILD child = Fork(
        [&] {
            second = std::make_unique<SHARED_STATUS_BLOCK>(suffix.c_str(), "Second game  2");
            return second->Registered() ? second->SlotIndex() : -2;
        },
        [&] { second.reset(); });
    EXPECT_EQ(child.Report(), 1);
    // Must come before the third block is made, since slot 1 is freed only as the child ends.
    EXPECT_EQ(child.Finish(), 0);
    SHARED_STATUS_BLOCK third(suffix.c_str(), "Third game  3");
    EXPECT_EQ(third.SlotIndex(), 1);

    // Every slot taken: the 33rd stays unregistered and changes nothing.
    std::vector<std::unique_ptr<SHARED_STATUS_BLOCK>> more;
    // Slots 0 and 1 are held by first and third, so this loop fills the rest.
    for (int i = 2; i < SHARED_STATUS_BLOCK::kSlots; ++i) {
        more.push_back(
            std::make_unique<SHARED_STATUS_BLOCK>(suffix.c_str(), ("Game " + std::to_string(i)).c_str()));
        ASSERT_EQ(more.back()->SlotIndex(), i);
    }
    // A second opening of the same block, to read its raw bytes as another process would see them.
    platform::SHARED_BLOCK view;
    bool existed = false;
    ASSERT_TRUE(
        view.Open(SHARED_STATUS_BLOCK::BlockName(suffix.c_str()), SHARED_STATUS_BLOCK::kBlockSize, &existed));
    EXPECT_TRUE(existed);
    const std::vector<unsigned char> before(view.Data(), view.Data() + SHARED_STATUS_BLOCK::kBlockSize);
    {
        // The inner scope ends before the comparison, so the destructor of an unregistered block
        // is also shown to change nothing.
        SHARED_STATUS_BLOCK extra(suffix.c_str(), "One too many");
        EXPECT_FALSE(extra.Registered());
        EXPECT_EQ(extra.Publish(), 0);
    }
    EXPECT_EQ(std::vector<unsigned char>(view.Data(), view.Data() + SHARED_STATUS_BLOCK::kBlockSize), before);

    // The slot holds the name and, once published, the status words.
    first->planeStarts = 7;
    first->sentPerSecond = 1200;
    EXPECT_EQ(first->Publish(), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(view.Data()), "First game  1");
    EXPECT_EQ(view.Data()[64], 7);
    // The status words follow the 64 bytes of the name, low byte first: 1200 is stored as 176 and
    // 4, and 176 + 4 * 256 = 1200.
    EXPECT_EQ(view.Data()[112] | view.Data()[113] << 8, 1200);
    first.reset();
    // Destroying the block clears the first byte of its name.
    EXPECT_EQ(view.Data()[0], 0);
}

TEST_F(SharedStatusBlockTest, BusyMutexSkipsThePublicationAndADeadHolderReleasesIt) {
    SHARED_STATUS_BLOCK publisher(suffix.c_str(), std::string(100, 'n').c_str());
    ASSERT_TRUE(publisher.Registered());
    platform::SHARED_BLOCK view;
    ASSERT_TRUE(
        view.Open(SHARED_STATUS_BLOCK::BlockName(suffix.c_str()), SHARED_STATUS_BLOCK::kBlockSize, nullptr));
    // Of the 100 letters 63 are kept, leaving the 64th byte for the terminating zero.
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(view.Data())), 63u);  // cut to its slot

    platform::SHARED_MUTEX mutex;
    // The lock is taken in the child, so the parent's publisher meets a mutex held by another
    // process.
    CHILD holder = Fork(
        [&] {
            return mutex.Open(SHARED_STATUS_BLOCK::MutexName(suffix.c_str())) && mutex.Lock(1000) ? 1 : 0;
        },
        [&] { mutex.Unlock(); });
    ASSERT_EQ(holder.Report(), 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(publisher.Publish(), 0);
    // Publish waits for the mutex a limited time, at least 40 ms here, then gives up with 0
    // instead of blocking the game.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    EXPECT_EQ(holder.Finish(), 0);
    EXPECT_EQ(publisher.Publish(), 1);

    // A holder that ends without letting go leaves the mutex to the next.
    CHILD dying = Fork(
        [&] {
            return mutex.Open(SHARED_STATUS_BLOCK::MutexName(suffix.c_str())) && mutex.Lock(1000) ? 1 : 0;
        },
        [] { ::_exit(0); });
    ASSERT_EQ(dying.Report(), 1);
    // The holder has to be gone before the next publication, because only its death passes the
    // mutex on.
    EXPECT_EQ(dying.Finish(), 0);
    EXPECT_EQ(publisher.Publish(), 1);
}

TEST_F(SharedStatusBlockTest, BlockAndMutexAreTheUsersOnly) {
    SHARED_STATUS_BLOCK publisher(suffix.c_str(), "Private");
    ASSERT_TRUE(publisher.Registered());
    for (const std::string& name :
         {SHARED_STATUS_BLOCK::BlockName(suffix.c_str()), SHARED_STATUS_BLOCK::MutexName(suffix.c_str())}) {
        // The effective user id is part of both names, which keeps the blocks of different users
        // apart.
        EXPECT_NE(name.find("." + std::to_string(::geteuid())), std::string::npos) << name;
        struct stat status {};
        ASSERT_EQ(::stat(("/dev/shm/" + name).c_str(), &status), 0) << name;
        // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
        EXPECT_EQ(status.st_mode & 0777, 0600u) << name;
    }
}

}  // namespace
