/*
 * Exercises page-based memory: one-step allocation, and a reserved range of which parts are
 * committed and given back. Contents are checked for zeros before they are overwritten, so stale
 * data would show.
 */
#include "platform/system/virtual_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool AllZero(const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

TEST(VirtualMemory, PageSizeIsPowerOfTwo) {
    std::size_t page = platform::MemoryPageSize();
    EXPECT_GE(page, 4096u);
    EXPECT_EQ(page & (page - 1), 0u);
}

TEST(VirtualMemory, AllocateGivesZeroedWritableMemory) {
    // Deliberately not a whole number of pages: with 4096-byte pages it is 12293 bytes, so the
    // last byte written lies in a partly used fourth page.
    const std::size_t size = 3 * platform::MemoryPageSize() + 5;
    auto* p = static_cast<unsigned char*>(platform::AllocateMemory(size));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % platform::MemoryPageSize(), 0u);
    EXPECT_TRUE(AllZero(p, size));
    std::memset(p, 0xab, size);
    EXPECT_EQ(p[size - 1], 0xab);
    platform::ReleaseMemory(p, size);
    EXPECT_EQ(platform::AllocateMemory(0), nullptr);
    platform::ReleaseMemory(nullptr, 0);  // ignored
}

TEST(VirtualMemory, ReserveCommitDecommit) {
    const std::size_t page = platform::MemoryPageSize();
    auto* base = static_cast<unsigned char*>(platform::ReserveMemory(8 * page));
    ASSERT_NE(base, nullptr);
    // Only the middle of the range is committed; the pages around it stay reserved and are not
    // touched. The release then covers the whole range from its base.
    unsigned char* part = base + 2 * page;
    ASSERT_TRUE(platform::CommitMemory(part, 2 * page));
    EXPECT_TRUE(AllZero(part, 2 * page));
    std::memset(part, 0x5a, 2 * page);
    // Decommitted pages lose their contents; committed again they read zero.
    ASSERT_TRUE(platform::DecommitMemory(part, 2 * page));
    ASSERT_TRUE(platform::CommitMemory(part, 2 * page));
    EXPECT_TRUE(AllZero(part, 2 * page));
    platform::ReleaseMemory(base, 8 * page);
}

TEST(VirtualMemory, ImpossibleRequestsFail) {
    // With 64-bit sizes and 4096-byte pages this rounds up without wrapping to a small size, so
    // the request itself has to be refused.
    EXPECT_EQ(platform::AllocateMemory(~std::size_t{0} - 4096), nullptr);
    EXPECT_EQ(platform::ReserveMemory(~std::size_t{0} - 4096), nullptr);
}

}  // namespace
