#pragma once

// The library's diagnostics log: lines of no category are always written,
// the others only when their bit is in the configured LogFlags. Lines go to
// a log file, or to a ring of the last lines written out at close, and
// optionally to standard error. Writes from any thread are serialised.

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace QLNK {

// Log categories (bits of LogFlags).
enum : std::uint32_t {
    kLogAddress = 0x1,
    kLogCalls = 0x2,
    kLogArguments = 0x4,
    kLogLogin = 0x8,
    kLogChannel = 0x10,
    kLogInput = 0x20,
    kLogData = 0x40,
    kLogRoundTrip = 0x80,
    kLogControl = 0x100,
    kLogTimeSync = 0x200,
    kLogSendQueue = 0x400,
    kLogReceiveWindow = 0x800,
    kLogInputQueue = 0x1000,
    kLogLarge = 0x2000,
    kLogConnectionNumbers = 0x10000000,
};

struct LOG_SETTINGS {
    std::uint32_t flags = 0;
    int logToFile =
        0;  // 0 none; 1-4 a file (2, 4 written through; 3, 4 appending); above 4 a ring of that many lines
    bool debugOut = false;
    bool append = false;
    bool displayTime = false;
};

// Reads the "DIAGNOSTICS" section of "<modulePath><moduleName>.ini".
LOG_SETTINGS ReadLogSettings(const std::string& modulePath, const std::string& moduleName);

class LOG {
public:
    LOG();
    ~LOG();
    LOG(const LOG&) = delete;
    LOG& operator=(const LOG&) = delete;

    // Opens the file or the ring; the file name is the module path and name
    // and the UTC time of opening ("%04d%02d%02d%02d%02d%02d%03d.log").
    void Open(const std::string& modulePath, const std::string& moduleName, const LOG_SETTINGS& settings);
    // Closes the file, or writes the ring to a new file and releases it.
    void Close();

    bool Wants(std::uint32_t category) const { return (settings_.flags & category) != 0; }
    // A line of no category.
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A line of a category.
    void Category(std::uint32_t category, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // "ERROR! <message> <text of the result>".
    void ReportError(const char* message, int result);

    // Tests: every line written (after its category passed) also goes here.
    void SetCapture(std::function<void(const std::string&)> capture);
    // The path of the file opened or last written ("" when none).
    const std::string& FilePath() const { return path_; }

private:
    void WriteLine(const char* format, va_list arguments);
    std::string MakeName(int attempt) const;
    int CreateFile(bool append);

    LOG_SETTINGS settings_;
    std::string base_;  // module path and name
    std::string path_;
    mutable std::mutex mutex_;
    int fd_ = -1;
    std::vector<char> ring_;  // slots of kRingSlotBytes
    int ringSlots_ = 0;
    int ringIndex_ = 0;
    int ringWraps_ = 0;
    std::function<void(const std::string&)> capture_;
};

// The bytes a ring slot keeps of a line.
inline constexpr std::size_t kRingLineBytes = 256;

}  // namespace QLNK
