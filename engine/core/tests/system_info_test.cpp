#include "core/runtime/system_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/base/command_line.h"
#include "core/base/cpu_features.h"
#include "core/runtime/uid.h"
#include "core/runtime/version.h"
#include "platform/system/system_info.h"

namespace {

TEST(SystemInfoTest, DescribesTheMachineInTheEnginesFormat) {
    CORE::SYSTEM_INFO info;
    EXPECT_STREQ(info.description, "<unknown OS>");
    ASSERT_EQ(CORE::QuerySystemInfo(info), 1);

    platform::OS_VERSION os;
    ASSERT_TRUE(platform::QueryOsVersion(os));
    EXPECT_EQ(info.majorVersion, os.major);
    EXPECT_EQ(info.minorVersion, os.minor);
    EXPECT_EQ(info.isNT, 0);

    std::string names = info.computerName.c_str();
    if (!info.computerName.IsEmpty() && !info.userName.IsEmpty())
        names += "/";
    names += info.userName.c_str();
    std::string expected = "[" + names + "] Linux " + os.machine + " " + std::to_string(os.major) + "." +
                           std::to_string(os.minor) + "." + std::to_string(os.build) + " " + os.releaseRest;
    EXPECT_EQ(std::string(info.description.c_str()), expected);
}

TEST(SystemInfoTest, ExecutablePathIsCachedAndAbsolute) {
    const char* path = CORE::GetExecutablePath();
    EXPECT_EQ(path[0], '/');
    EXPECT_NE(std::string(path).find("core_tests"), std::string::npos);
    EXPECT_EQ(CORE::GetExecutablePath(), path);
}

TEST(SystemInfoTest, VersionAndBuildBanner) {
    int major, minor, build, patch, variant;
    EXPECT_STREQ(CORE::GetVersionInfo(major, minor, build, patch, variant), "Third Gust ");
    EXPECT_EQ(major * 1000000 + minor * 1000 + build, 1006166);
    EXPECT_EQ(patch, 2);
    EXPECT_EQ(variant, 0);
    EXPECT_STREQ(CORE::GetBuildBanner(),
                 "[Build 1001] Oxlin Core Third Gust 1.6.166 PATCH 2 STANDALONE (Thu Sep 26 19:45:28 2002)");
}

TEST(SystemInfoTest, UidsAreRandomAndTheNullUidIsZero) {
    CORE::UID a = CORE::CreateUid();
    CORE::UID b = CORE::CreateUid();
    static_assert(sizeof a.bytes == 16);
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.IsNull());
    const CORE::UID& null = CORE::GetNullUid();
    for (auto byte : null.bytes) EXPECT_EQ(byte, 0);
    EXPECT_EQ(CORE::CreateNullUid(), null);
    EXPECT_EQ(&CORE::GetNullUid(), &null);
}

#if defined(__i386__) || defined(__x86_64__)
TEST(SystemInfoTest, CpuDetectionFillsVendorAndFeatures) {
    ASSERT_EQ(CORE::DetectCpu(), 1);
    EXPECT_EQ(std::string(CORE::GetCpuVendor()).size(), 12u);
    // Every x86-64 processor has the time-stamp counter, MMX, SSE and SSE2.
#if defined(__x86_64__)
    EXPECT_EQ(CORE::HasTimeStampCounter() + CORE::HasMMX() + CORE::HasSSE() + CORE::HasSSE2(), 4);
#endif
    EXPECT_EQ(CORE::HasSSE2(), int((CORE::GetCpuFeatures() >> 26) & 1));
}
#endif

// Sets the command line, then asks every CPU question; exits 0 when all answer 0.
[[noreturn]] void AskCpuWithSwitch(const char* option) {
    const char* argv[] = {"vexgame", "/Net", option};
    CORE::SetCommandLine(3, argv);
    unsigned answers = CORE::DetectCpu() | CORE::GetCpuFeatures() | CORE::GetCpuExtendedFeatures() |
                       CORE::HasMMX() | CORE::HasSSE() | CORE::HasSSE2() | CORE::HasTimeStampCounter() |
                       CORE::Has3DNow() | CORE::GetCpuVendor()[0];
    std::exit(answers == 0 ? 0 : 1);
}

// The switches must be seen before the first detection, so each case runs in
// a freshly started copy of the test program.
TEST(SystemInfoDeathTest, CpuidSwitchesTurnEveryFeatureQueryOff) {
    const std::string savedStyle = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* option : {"-nocpuid", "-XCPUID"}) {
        EXPECT_EXIT(AskCpuWithSwitch(option), ::testing::ExitedWithCode(0), "") << option;
    }
    GTEST_FLAG_SET(death_test_style, savedStyle);
}

}  // namespace
