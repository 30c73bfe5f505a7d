/*
 * Checks that a processor fault or a fatal error leaves the right text in messages.log and ends
 * the process in the right way. Cases that end the process run in a forked child through
 * EXPECT_EXIT: the child writes the log into the fixture's folder, and the parent reads it once
 * the child is gone. The text tables and the one case whose fatal error raises an exception run in
 * the test process itself, which therefore has to undo what it installs.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app_test_support.h"
#include "core/base/fatal_error.h"
#include "files/fatal_report.h"
#include "platform/display/message_box.h"
#include "platform/system/fault_signals.h"
#include "shell/application/fatal_log.h"
#include "shell/fatal_notice.h"
#include "testing/scratch_folder.h"

namespace {

// Opened as binary so line ends compare byte for byte. A file that is not there gives an empty
// string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Faults made on purpose: the sanitizers must let the processor fault.
__attribute__((no_sanitize("undefined"))) void WriteToAddressZero() {
    // Volatile on both sides of the star: the pointer has to be read at run time and the write has
    // to happen, so the compiler can neither see the null nor drop the store.
    volatile int* volatile address = nullptr;
    *address = 1;
}

__attribute__((no_sanitize("undefined"))) int DivideByZero() {
    // Volatile keeps the compiler from working out the division itself. The fault also needs a
    // processor that traps it, as x86 does; ARM would simply give 0.
    volatile int zero = 0;
    volatile int result = 7 / zero;
    return result;
}

class FaultLogTest : public ::testing::Test {
protected:
    // The child is forked, so it writes into this test's scratch folder.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
    std::string LogPath() const { return folder.Path() + "/messages.log"; }

    // Made in the parent before the fork, so both processes use the same path and the child's
    // death does not remove the folder.
    TESTING::SCRATCH_FOLDER folder{"vexgame-faults"};
};

TEST_F(FaultLogTest, AWriteToAddressZeroIsLoggedAndKillsBySegv) {
    // PrepareFatalLog is called inside the child, so the parent's own signal handling stays as it
    // was. The child must still die by SIGSEGV after logging, not exit normally.
    EXPECT_EXIT(
        {
            PrepareFatalLog(folder.Path() + "/");
            WriteToAddressZero();
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    const std::string log = ReadText(LogPath());
    const std::string version = FatalLogVersionLine();
    ASSERT_EQ(log.substr(0, version.size()), version);
    EXPECT_EQ(version, "Skyrend 3.5 v.109 04-APR-03 (Server protocol 157). Retail version\n");
    // What follows the version line is the fault's own line. The instruction address differs from
    // build to build, so only the text around it is compared.
    const std::string line = log.substr(version.size());
    EXPECT_EQ(line.rfind("Access violation, address:0x", 0), 0u) << line;
    // Type 1 marks a write, and the address written to is 0.
    EXPECT_NE(line.find(", type:1 v.addr:0x0\n"), std::string::npos) << line;
}

TEST_F(FaultLogTest, AnIntegerDivisionByZeroIsLogged) {
    EXPECT_EXIT(
        {
            PrepareFatalLog(folder.Path() + "/");
            DivideByZero();
        },
        ::testing::KilledBySignal(SIGFPE), "");
    // The version line is cut off by its length, so the fault's text must follow it directly.
    const std::string line = ReadText(LogPath()).substr(FatalLogVersionLine().size());
    EXPECT_EQ(line.rfind("Integer divide by zero, address:0x", 0), 0u) << line;
}

TEST(FaultText, EveryKnownCodeHasItsText) {
    using platform::FAULT_CODE;
    const struct {
        FAULT_CODE code;
        const char* text;
    } cases[] = {
        {FAULT_CODE::DatatypeMisalignment, "Datatype misalignment, address:0x1F"},
        {FAULT_CODE::InPageError, "Page error, address:0x1F"},
        {FAULT_CODE::IllegalInstruction, "Illegal instruction, address:0x1F"},
        {FAULT_CODE::PrivilegedInstruction, "Priv instruction, address:0x1F"},
        {FAULT_CODE::StackOverflow, "Stack overflow, address:0x1F"},
        {FAULT_CODE::IntegerOverflow, "Integer overflow, address:0x1F"},
        {FAULT_CODE::FloatDivideByZero, "Float divide by zero, address:0x1F"},
        {FAULT_CODE::FloatOverflow, "Float overflow, address:0x1F"},
        {FAULT_CODE::FloatUnderflow, "Float underflow, address:0x1F"},
        {FAULT_CODE::FloatInexactResult, "Float inexact result, address:0x1F"},
        {FAULT_CODE::FloatInvalidOperation, "Float invalid operation, address:0x1F"},
        {FAULT_CODE::ArrayBoundsExceeded, "Array bounds exceed, address:0x1F"},
    };
    char line[128];
    // The address is printed in capital hex digits without leading zeros, hence 0x1F throughout.
    for (const auto& c : cases) {
        platform::FAULT_INFO fault;
        fault.code = c.code;
        fault.instruction = 0x1F;
        DescribeFault(fault, line, sizeof line);
        EXPECT_STREQ(line, c.text);
    }
    // Only an access violation adds the kind of access and its address; with the kind left unset
    // the line says type:0.
    platform::FAULT_INFO access;
    access.code = FAULT_CODE::AccessViolation;
    access.instruction = 0xDEADBEEF;
    access.accessAddress = 0x10;
    EXPECT_GT(DescribeFault(access, line, sizeof line), 0u);
    EXPECT_STREQ(line, "Access violation, address:0xDEADBEEF, type:0 v.addr:0x10");
    platform::FAULT_INFO unknown;
    // A fault without a known code gives length 0, which tells the caller there is no text to log.
    EXPECT_EQ(DescribeFault(unknown, line, sizeof line), 0u);
    // A short buffer is cut, never overrun.
    char small[8];
    // Eight bytes leave room for seven characters and the closing zero, which is "Access " with
    // its blank.
    DescribeFault(access, small, sizeof small);
    EXPECT_STREQ(small, "Access ");
}

TEST(FaultText, SignalCodesMapOntoFaults) {
    using platform::ClassifyFault;
    using platform::FAULT_CODE;
    EXPECT_EQ(ClassifyFault(SIGSEGV, SEGV_MAPERR, 0, 0x7fff0000), FAULT_CODE::AccessViolation);
    // The same signal and code as the line before, but the address lies 0x100 bytes below the last
    // argument. That nearness turns the access violation into a stack overflow.
    EXPECT_EQ(ClassifyFault(SIGSEGV, SEGV_MAPERR, 0x7ffeff00, 0x7fff0000), FAULT_CODE::StackOverflow);
    EXPECT_EQ(ClassifyFault(SIGBUS, BUS_ADRALN, 0, 0), FAULT_CODE::DatatypeMisalignment);
    EXPECT_EQ(ClassifyFault(SIGBUS, BUS_OBJERR, 0, 0), FAULT_CODE::InPageError);
    EXPECT_EQ(ClassifyFault(SIGILL, ILL_ILLOPC, 0, 0), FAULT_CODE::IllegalInstruction);
    EXPECT_EQ(ClassifyFault(SIGILL, ILL_PRVOPC, 0, 0), FAULT_CODE::PrivilegedInstruction);
    EXPECT_EQ(ClassifyFault(SIGFPE, FPE_INTDIV, 0, 0), FAULT_CODE::IntegerDivideByZero);
    EXPECT_EQ(ClassifyFault(SIGFPE, FPE_FLTDIV, 0, 0), FAULT_CODE::FloatDivideByZero);
    // The signal's subscript code stands for an array bound, not for a floating point error.
    EXPECT_EQ(ClassifyFault(SIGFPE, FPE_FLTSUB, 0, 0), FAULT_CODE::ArrayBoundsExceeded);
}

TEST(FatalLog, TheLogHoldsTheVersionLineAndTheMessage) {
    TESTING::SCRATCH_FOLDER folder("vexgame-fatal");
    // While this lives, a fatal error throws FATAL_RAISED instead of ending the process, so the
    // case can run without a child.
    APP_TEST::RECORDED_BOXES boxes;  // the fatal error raises
    PrepareFatalLog(folder.Path() + "/");
    const GAME::REPORT_HOOK previous = GAME::SetReportHook(&GAME::JoinedReport);
    try {
        // Must not come back: the exception leaves from here, and reaching the next line fails the
        // case.
        WriteFatalErrorLog("%s, address:0x%0X", "Float overflow", 0x1234u);
        FAIL() << "returned";
    } catch (const APP_TEST::FATAL_RAISED& fatal) {
        // Title, message and place on three lines.
        const std::string report = fatal.what();
        EXPECT_NE(report.find("\nFloat overflow, address:0x1234\nfile Main, line 2035, "), std::string::npos)
            << report;
    }
    // Put back because this case runs in the test process, where later cases would otherwise
    // inherit the joined report.
    GAME::SetReportHook(previous);
    // The log gets the message alone; the title and the place appear only in the raised report.
    EXPECT_EQ(ReadText(folder.Path() + "/messages.log"),
              FatalLogVersionLine() + "Float overflow, address:0x1234\n");
    // PrepareFatalLog installed the fault handlers in the test process itself, so they are taken
    // out again here.
    platform::RemoveFaultSignals();
}

// ---- a fatal error reaches the person who started the program: its own
// text on standard error, in the fatal log and in the message box (each case
// runs in a child process, which the report ends) ----

class FatalNoticeTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
    // Gives the log without its version line. "<no log>" keeps a missing or wrongly started file
    // apart from a log that has the version line but no message.
    std::string Logged() const {
        const std::string log = ReadText(folder.Path() + "/messages.log");
        const std::string version = FatalLogVersionLine();
        return log.rfind(version, 0) == 0 ? log.substr(version.size()) : "<no log>";
    }

    TESTING::SCRATCH_FOLDER folder{"vexgame-fatal"};
};

TEST_F(FatalNoticeTest, TheTextGoesToStandardErrorTheLogAndTheBox) {
    // The matcher sees only the child's standard error, so the responder prints the box's caption
    // and text there. The call to _Exit ends the child with 3 once the report has returned,
    // without running exit handlers or destructors.
    EXPECT_EXIT(
        {
            PrepareFatalLog(folder.Path() + "/");
            platform::SetMessageBoxResponder(
                [](const std::string& caption, const std::string& text, platform::MESSAGE_BOX_KIND) {
                    std::fprintf(stderr, "box <%s> <%s>\n", caption.c_str(), text.c_str());
                    return platform::MESSAGE_BOX_ANSWER::Ok;
                });
            ReportFatalText("File Data.o6 not found", true);
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(3),
        "Fatal error: File Data.o6 not found\nbox <Skyrend 3.5> <File Data.o6 not found>");
    EXPECT_EQ(Logged(), "File Data.o6 not found\n");
}

// Installed as the core's handler: the report ends the process with 3; a
// headless run shows no box.
TEST_F(FatalNoticeTest, AsTheCoresHandlerItEndsWithThreeAndNoBoxWhenHeadless) {
    // The pattern is anchored at both ends, so the error line must be the whole output: a box
    // would print "a box" and break the match. The variable is set in the child only and does not
    // reach other cases.
    EXPECT_EXIT(
        {
            setenv("VEXGAME_HEADLESS", "1", 1);
            PrepareFatalLog(folder.Path() + "/");
            platform::SetMessageBoxResponder(
                [](const std::string&, const std::string&, platform::MESSAGE_BOX_KIND) {
                    std::fprintf(stderr, "a box\n");
                    return platform::MESSAGE_BOX_ANSWER::Ok;
                });
            InstallFatalNotice();
            CORE::FatalError("Needed file %s is not exist", "Data00.all");
        },
        ::testing::ExitedWithCode(3), "^Fatal error: Needed file Data00.all is not exist\n$");
    EXPECT_EQ(Logged(), "Needed file Data00.all is not exist\n");
}

// A game report before the command line set its hook still carries its
// message, never the bare "Fatal error happens".
TEST_F(FatalNoticeTest, AGameReportWithoutHookTellsItsMessage) {
    // With no hook the message still has to arrive, on the line below the title. The pattern
    // leaves the middle of the title open.
    EXPECT_EXIT(
        {
            setenv("VEXGAME_HEADLESS", "1", 1);
            PrepareFatalLog(folder.Path() + "/");
            InstallFatalNotice();
            GAME::SetReportHook(nullptr);
            GAME::SetProgramName("Skyrend 3.5");
            GAME::FatalError("Configs.cnf: lost %d", 3);
        },
        ::testing::ExitedWithCode(3),
        "Fatal error: Exception in Skyrend 3.5 engine: .* error\nConfigs.cnf: lost 3\n");
    // Searched for rather than compared whole, because the title is logged along with the message.
    EXPECT_NE(Logged().find("Configs.cnf: lost 3"), std::string::npos) << Logged();
    EXPECT_EQ(Logged().find("Fatal error happens"), std::string::npos) << Logged();
}

// After the fatal log's own report, the handler leaves its message there.
TEST_F(FatalNoticeTest, TheFatalLogsOwnReportKeepsItsMessage) {
    // The text is written by the fatal log first and the core's handler runs after it. The exact
    // comparison below fails if the handler adds a second text or replaces the first.
    EXPECT_EXIT(
        {
            setenv("VEXGAME_HEADLESS", "1", 1);
            PrepareFatalLog(folder.Path() + "/");
            InstallFatalNotice();
            WriteFatalErrorLog("%s, address:0x%0X", "Stack overflow", 0x1F);
        },
        ::testing::ExitedWithCode(3), "Stack overflow, address:0x1F");
    EXPECT_EQ(Logged(), "Stack overflow, address:0x1F\n");
}

}  // namespace
