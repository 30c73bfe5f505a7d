/*
 * Turns a fatal error, a failed assertion or a fault signal into text, and stores it in a small
 * log that each write replaces. PrepareFatalLog must come first: it fills the path and version
 * buffers that WriteLog reads, then installs the signal callback. Normal errors are formatted with
 * the C library and go on to the core's fatal error, while faults go through DescribeFault, which
 * builds its line by hand in a stack buffer. A shared flag lets the first ordinary message of a
 * run stand against the report text that follows it.
 */
#include "shell/application/fatal_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "files/fatal_report.h"
#include "shell/steps/connect_steps.h"

namespace {

constexpr const char* kTitle = "Skyrend 3.5";
constexpr const char* kBuildDate = "04-APR-03";
constexpr const char* kBuildStamp = "04-APR-03 12:00:00";
constexpr const char* kPlace = "Main";
constexpr int kFatalLogLine = 2035;
constexpr int kAssertLine = 2061;

// Filled at start; read by the signal handler, which must not allocate.
char g_logPath[4096];
char g_versionLine[256];
// Set once WriteFatalErrorLog wrote its message: the fatal report that
// follows leaves the log as it is.
bool g_logWritten = false;

// A bounded text builder that makes no library call beyond memcpy.
struct LINE {
    // The buffer belongs to the caller and must hold at least one byte, as the terminator is
    // written even when no text fits. Text past the end is dropped silently.
    char* out;
    std::size_t size;
    std::size_t length = 0;

    void Text(const char* text) {
        while (*text != '\0' && length + 1 < size) out[length++] = *text++;
        out[length] = '\0';
    }
    void Hex(std::uintptr_t value) {
        char digits[2 * sizeof value + 1];
        int count = 0;
        // The loop body runs once even for zero, giving "0". Digits come out lowest first, so
        // 0x401A2C is collected as C2A104 and turned round below.
        do {
            digits[count++] = "0123456789ABCDEF"[value & 15];
            value >>= 4;
        } while (value != 0);
        char text[sizeof digits];
        for (int i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
        text[count] = '\0';
        Text(text);
    }
    void Decimal(int value) {
        char text[16];
        int count = 0;
        // Negating in unsigned arithmetic keeps the lowest int valid: -2147483648 gives
        // 2147483648, where a signed negation would overflow.
        unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        char reversed[12];
        do {
            reversed[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        int n = 0;
        if (value < 0)
            text[n++] = '-';
        while (count > 0) text[n++] = reversed[--count];
        text[n] = '\0';
        Text(text);
    }
};

const char* FaultText(platform::FAULT_CODE code) {
    using platform::FAULT_CODE;
    switch (code) {
        case FAULT_CODE::DatatypeMisalignment:
            return "Datatype misalignment";
        case FAULT_CODE::InPageError:
            return "Page error";
        case FAULT_CODE::IllegalInstruction:
            return "Illegal instruction";
        case FAULT_CODE::PrivilegedInstruction:
            return "Priv instruction";
        case FAULT_CODE::StackOverflow:
            return "Stack overflow";
        case FAULT_CODE::IntegerDivideByZero:
            return "Integer divide by zero";
        case FAULT_CODE::IntegerOverflow:
            return "Integer overflow";
        case FAULT_CODE::FloatDivideByZero:
            return "Float divide by zero";
        case FAULT_CODE::FloatOverflow:
            return "Float overflow";
        case FAULT_CODE::FloatUnderflow:
            return "Float underflow";
        case FAULT_CODE::FloatInexactResult:
            return "Float inexact result";
        case FAULT_CODE::FloatInvalidOperation:
            return "Float invalid operation";
        case FAULT_CODE::ArrayBoundsExceeded:
            return "Array bounds exceed";
        default:
            return nullptr;
    }
}

// Writes both lines; a log that cannot be opened is skipped.
void WriteLog(const char* message, std::size_t length) {
    // The path is empty until PrepareFatalLog has run, and a report before that leaves no file.
    if (g_logPath[0] == '\0')
        return;
    // raw file: signal path (only async-signal-safe calls here)
    const int fd = ::open(g_logPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return;
    // The version line brings its own line break, the message gets one afterwards. A failed write
    // skips the remaining ones, but the file is still closed.
    bool ok = ::write(fd, g_versionLine, std::strlen(g_versionLine)) >= 0;
    ok = ok && ::write(fd, message, length) >= 0;
    ok = ok && ::write(fd, "\n", 1) >= 0;
    ::close(fd);
}

// Runs inside the signal handler, hence the stack buffer. A fault without a text has length 0 and
// leaves the existing log untouched.
void WriteFaultToLog(const platform::FAULT_INFO& fault) {
    char line[256];
    const std::size_t length = DescribeFault(fault, line, sizeof line);
    if (length > 0)
        WriteLog(line, length);
}

}  // namespace

const char* GetGameTitle() {
    return kTitle;
}

std::string FatalLogVersionLine() {
    char line[sizeof g_versionLine];
    std::snprintf(line, sizeof line, "%s v.%i %s (Server protocol %i). Retail version\n", kTitle,
                  kClientVersion, kBuildDate, kServerProtocol);
    return line;
}

void PrepareFatalLog(const std::string& folder) {
    // Formatting and std::string are not async-signal-safe, so the handler's text is made here in
    // advance.
    std::snprintf(g_versionLine, sizeof g_versionLine, "%s", FatalLogVersionLine().c_str());
    // The folder is joined as it stands and must end with its separator.
    std::snprintf(g_logPath, sizeof g_logPath, "%smessages.log", folder.c_str());
    g_logWritten = false;
    // Installed last, so that a fault arriving at once finds both buffers filled.
    platform::InstallFaultSignals(WriteFaultToLog);
}

const char* GetFatalLogPath() {
    return g_logPath;
}

void WriteFatalErrorLog(const char* format, ...) {
    char message[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    // Logged before the fatal error is raised, since that call does not return.
    WriteLog(message, std::strlen(message));
    g_logWritten = true;
    // Before the command line installed the game's report hook, the joined
    // report still carries the message.
    const GAME::REPORT_HOOK hook = GAME::SetReportHook(nullptr);
    // The hook was read by swapping in null, so it has to be put back before FatalError runs.
    GAME::SetReportHook(hook != nullptr ? hook : &GAME::JoinedReport);
    GAME::SetErrorPlace(kPlace, kFatalLogLine, kBuildStamp);
    // The message is data: a '%' in it (a file name) is printed as it stands.
    GAME::FatalError("%s", message);
}

void WriteFatalTextToLog(const char* text) {
    if (g_logWritten || text == nullptr)
        return;
    // WriteLog adds the final line break itself: "failed\n\n" is stored with just one.
    std::size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == '\n') --length;
    WriteLog(text, length);
    g_logWritten = true;
}

// Unlike WriteFatalErrorLog this writes no log and leaves the flag alone, so WriteFatalTextToLog
// can still store the report. Null strings print as empty.
void AssertFailed(const char* expression, const char* file, int line) {
    GAME::SetErrorPlace(kPlace, kAssertLine, kBuildStamp);
    GAME::FatalError("ASSERT %s in file %s line %i", expression != nullptr ? expression : "",
                     file != nullptr ? file : "", line);
}

std::size_t DescribeFault(const platform::FAULT_INFO& fault, char* out, std::size_t size) {
    LINE line{out, size};
    out[0] = '\0';
    // This fault alone also reports the data address and access type, for example "Access
    // violation, address:0x401A2C, type:1 v.addr:0x0".
    if (fault.code == platform::FAULT_CODE::AccessViolation) {
        line.Text("Access violation, address:0x");
        line.Hex(fault.instruction);
        line.Text(", type:");
        line.Decimal(fault.accessType);
        line.Text(" v.addr:0x");
        line.Hex(fault.accessAddress);
        return line.length;
    }
    const char* text = FaultText(fault.code);
    if (text == nullptr)
        return 0;
    line.Text(text);
    line.Text(", address:0x");
    line.Hex(fault.instruction);
    return line.length;
}
