// The exported interface: version check, error texts, system commands, and
// the shared object's face.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "qlnknet/library/library_state.h"
#include "qlnknet/qlnknet.h"
#include "testing/scratch_folder.h"

namespace QLNK_TESTS {
namespace {

// Opens the library with a log file in a scratch folder; the log's text is
// read after qlnkClose.
class ExportsTest : public ::testing::Test {
protected:
    void SetUp() override { folder.Put("qlnknet.ini", "[DIAGNOSTICS]\nLogToFile=1\nLogFlags=6\n"); }
    void TearDown() override { qlnkClose(); }
    int Open(std::uint32_t version) {
        const QLNK_API_VERSION api{14, version};
        return qlnkOpen(&api, nullptr, folder.Path().c_str(), nullptr);
    }
    std::string LogText() const {
        std::string text;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().extension() == ".log") {
                std::ifstream in(entry.path());
                text += std::string(std::istreambuf_iterator<char>(in), {});
            }
        return text;
    }
    TESTING::SCRATCH_FOLDER folder{"qlnknet-exports"};
};

TEST_F(ExportsTest, ApiVersionCountsOnlyTheMajorNumber) {
    EXPECT_EQ(Open(0x20005), 0);
    qlnkClose();
    EXPECT_EQ(Open(0x30001), -45);
    EXPECT_NE(LogText().find(
                  "CheckDLLAPIVersion Error :: Client requested API version 03.000, DLL supports 02.000.\n"),
              std::string::npos);
    EXPECT_EQ(Open(0x10001), -45);
}

TEST_F(ExportsTest, OpenLogsItsCallsAndLibraryOpened) {
    ASSERT_EQ(Open(0x20001), 0);
    qlnkClose();
    const std::string text = LogText();
    EXPECT_NE(text.find("qlnkOpen\n"), std::string::npos);
    EXPECT_NE(text.find("< APIVersion 02.000 "), std::string::npos);
    EXPECT_NE(text.find("Library Opened.\n"), std::string::npos);
    EXPECT_NE(text.find("qlnkOpen returns 0\n"), std::string::npos);
}

TEST_F(ExportsTest, ErrorStringsAlwaysAnswerZero) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {-109, "Network connection has been lost"}, {1, "Request is pending"},
        {-9999, "Internal server error."},          {0, "No error"},
        {-316, "Applicaton driver is suspended"},   {-6, "Internal server error."},
    };
    for (const auto& c : cases) {
        char buffer[128] = "x";
        EXPECT_EQ(qlnkGetErrorString(c.code, buffer, sizeof buffer), 0) << c.code;
        EXPECT_STREQ(buffer, c.text) << c.code;
    }
    char small[8];
    EXPECT_EQ(qlnkGetErrorString(-109, small, sizeof small), 0);
    EXPECT_STREQ(small, "Network");
    EXPECT_EQ(qlnkGetErrorString(-109, nullptr, 0), 0);
}

int FilterA(int, void*, int32_t) {
    return 0;
}

TEST_F(ExportsTest, SystemCommandsCheckTheirBuffers) {
    ASSERT_EQ(Open(0x20001), 0);
    QLNK::LIBRARY& lib = QLNK::Library();
    std::int64_t wide = 5000;
    EXPECT_EQ(qlnkSystem(1023, &wide, 8), -3);
    EXPECT_EQ(lib.networkTimeOut, 60000u);  // unchanged
    std::int32_t value = 5000;
    EXPECT_EQ(qlnkSystem(1023, nullptr, 4), -3);
    EXPECT_EQ(qlnkSystem(1023, &value, 4), 0);
    EXPECT_EQ(lib.networkTimeOut, 5000u);
    value = 0;
    EXPECT_EQ(qlnkSystem(1001, &value, 4), 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(qlnkSystem(4242, &value, 4), -163);

    QLNK_CALLBACK callback = nullptr;
    EXPECT_EQ(qlnkSystem(9022, &callback, sizeof callback), -100);
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(qlnkSystem(9020, reinterpret_cast<void*>(&FilterA), sizeof(void*)), 0) << n;
    EXPECT_EQ(qlnkSystem(9020, reinterpret_cast<void*>(&FilterA), sizeof(void*)), -103);
    EXPECT_EQ(lib.filterCount, 8);
    EXPECT_EQ(qlnkSystem(9021, &value, sizeof(void*)), 0);
    EXPECT_EQ(lib.filterCount, 7);
    EXPECT_EQ(qlnkSystem(9020, reinterpret_cast<void*>(&FilterA), 4), -3);

    std::vector<std::uint8_t> login(QLNK::kLoginRecordBytes, 0x5A);
    EXPECT_EQ(qlnkSystem(9010, login.data(), 100), -3);
    EXPECT_FALSE(lib.loginPresent);
    EXPECT_EQ(qlnkSystem(9010, login.data(), QLNK::kLoginRecordBytes), 0);
    EXPECT_TRUE(lib.loginPresent);
}

TEST_F(ExportsTest, NotConnectedLibraryRefusesSends) {
    ASSERT_EQ(Open(0x20001), 0);
    EXPECT_EQ(qlnkSendMessage(2, 30, "abc", 3), -109);
    EXPECT_EQ(qlnkSendMessage(2, 30, nullptr, 3), -3);
    EXPECT_EQ(qlnkSendMessage(2, 30, "abc", 1453), -3);
    EXPECT_EQ(qlnkGetConnectionStatus(nullptr), -110);
    EXPECT_EQ(qlnkGetTime(), 0u);
}

TEST(SharedLibrary, ExportsOnlyTheQlnkNames) {
    void* library = ::dlopen(QLNKNET_SHARED_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    for (const char* name : {"qlnkOpen", "qlnkClose", "qlnkSystem", "qlnkEnableNotification", "qlnkConnect",
                             "qlnkDisconnect", "qlnkEnterAppSpace", "qlnkExitAppSpace", "qlnkGetUserName",
                             "qlnkSendMessage", "qlnkUpdate", "qlnkGetConnectionStatus", "qlnkGetTime",
                             "qlnkGetNetworkTime", "qlnkGetTimeState", "qlnkGetErrorString"})
        EXPECT_NE(::dlsym(library, name), nullptr) << name;
    // Internals stay inside: the clock, the log, the channel.
    for (const char* name : {"_ZN4QLNK3NowEv", "_ZN4QLNK10StartClockEv", "_ZN4QLNK7LibraryEv"})
        EXPECT_EQ(::dlsym(library, name), nullptr) << name;
    ::dlclose(library);
}

}  // namespace
}  // namespace QLNK_TESTS
