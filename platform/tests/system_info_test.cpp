/*
 * Checks kernel release parsing against fixed samples, while the answers that depend on the
 * machine (uname, CPUID, random UUIDs) are held only to properties that do not vary between
 * machines.
 */
#include "platform/system/system_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/system/uuid.h"

namespace {

// Up to three numbers are taken from the front, those not found stay 0, and the text from the
// first part that does not fit is kept whole: "6.x" gives 6, 0, 0 and ".x", with the dot still in
// the rest.
TEST(SystemInfoTest, KernelReleaseNumbersAndRest) {
    struct CASE {
        const char* release;
        int major, minor, build;
        const char* rest;
    } cases[] = {
        {"6.8.12-generic", 6, 8, 12, "-generic"},
        {"5.15", 5, 15, 0, ""},
        {"6.1-rc2", 6, 1, 0, "-rc2"},
        {"4.19.0.7", 4, 19, 0, ".7"},
        {"6.x", 6, 0, 0, ".x"},
        {"weird", 0, 0, 0, "weird"},
        {"", 0, 0, 0, ""},
    };
    for (const CASE& c : cases) {
        platform::OS_VERSION version;
        platform::ParseKernelRelease(c.release, version);
        EXPECT_EQ(version.major, c.major) << c.release;
        EXPECT_EQ(version.minor, c.minor) << c.release;
        EXPECT_EQ(version.build, c.build) << c.release;
        EXPECT_EQ(version.releaseRest, c.rest) << c.release;
    }
}

TEST(SystemInfoTest, UnameFillsSystemAndRelease) {
    platform::OS_VERSION version;
    ASSERT_TRUE(platform::QueryOsVersion(version));
    EXPECT_EQ(version.system, "Linux");
    EXPECT_FALSE(version.release.empty());
    EXPECT_FALSE(version.machine.empty());
}

TEST(SystemInfoTest, CpuIdOnlyOnX86) {
    platform::CPUID_REGS regs;
#if defined(__i386__) || defined(__x86_64__)
    EXPECT_TRUE(platform::CpuId(0, regs));
    EXPECT_NE(regs.ebx | regs.ecx | regs.edx, 0u);  // vendor text
#else
    EXPECT_FALSE(platform::CpuId(0, regs));
    EXPECT_EQ(regs.eax | regs.ebx | regs.ecx | regs.edx, 0u);
#endif
}

TEST(UuidTest, RandomVersion4UuidsDiffer) {
    unsigned char a[16], b[16];
    ASSERT_EQ(platform::CreateRandomUuid(a), 0);
    ASSERT_EQ(platform::CreateRandomUuid(b), 0);
    EXPECT_NE(std::memcmp(a, b, 16), 0);
    // A version 4 UUID has 4 in the high half of byte 6 and binary 10 in the top two bits of byte
    // 8.
    EXPECT_EQ(a[6] >> 4, 4);
    EXPECT_EQ(a[8] & 0xc0, 0x80);
}

}  // namespace
