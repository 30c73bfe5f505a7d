#include "qlnknet/log/log.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "qlnknet/log/config_file.h"
#include "qlnknet/log/result_texts.h"
#include "qlnknet/system/clock.h"

namespace QLNK {
namespace {

constexpr std::size_t kLongestLine = 4096;
constexpr std::size_t kRingSlotBytes = kRingLineBytes + 1;
// A ring larger than this is refused (the ring is then off).
constexpr int kMostRingLines = 1 << 20;

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

LOG_SETTINGS ReadLogSettings(const std::string& modulePath, const std::string& moduleName) {
    const std::string path = modulePath + moduleName + ".ini";
    LOG_SETTINGS s;
    s.flags = static_cast<std::uint32_t>(ReadConfigInt(path, "DIAGNOSTICS", "LogFlags", 0));
    ReadConfigInt(path, "DIAGNOSTICS", "Display", 0);  // read; no effect
    s.logToFile = ReadConfigInt(path, "DIAGNOSTICS", "LogToFile", 0);
    s.debugOut = ReadConfigInt(path, "DIAGNOSTICS", "DebugOut", 0) != 0;
    s.append = ReadConfigInt(path, "DIAGNOSTICS", "Append", 0) != 0;
    s.displayTime = ReadConfigInt(path, "DIAGNOSTICS", "Display Time", 0) != 0;
    return s;
}

LOG::LOG() = default;

LOG::~LOG() {
    Close();
}

std::string LOG::MakeName(int attempt) const {
    UTC_TIME t = UtcNow();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d%03d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.millisecond);
    std::string name = base_ + stamp;
    if (attempt > 0)
        name += "-" + std::to_string(attempt);
    return name + ".log";
}

int LOG::CreateFile(bool append) {
    // Always a new file, readable by its owner only; a name taken in the same
    // millisecond gets a number.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string name = MakeName(attempt);
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | (append ? O_APPEND : 0), 0600);
        if (fd >= 0) {
            path_ = name;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

void LOG::Open(const std::string& modulePath, const std::string& moduleName, const LOG_SETTINGS& settings) {
    Close();
    std::lock_guard<std::mutex> guard(mutex_);
    settings_ = settings;
    base_ = modulePath + moduleName;
    path_.clear();
    if (settings.logToFile >= 1 && settings.logToFile <= 4) {
        fd_ = CreateFile(settings.append || settings.logToFile >= 3);
    } else if (settings.logToFile > 4 && settings.logToFile <= kMostRingLines) {
        ringSlots_ = settings.logToFile;
        ring_.assign(static_cast<std::size_t>(ringSlots_) * kRingSlotBytes, '\0');
        ringIndex_ = 0;
        ringWraps_ = 0;
    }
}

void LOG::Close() {
    std::lock_guard<std::mutex> guard(mutex_);
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (ringSlots_ > 0) {
        const int fd = CreateFile(false);
        if (fd >= 0) {
            char line[128];
            const int skipped = ringWraps_ > 0 ? (ringWraps_ - 1) * ringSlots_ + ringIndex_ : 0;
            std::snprintf(line, sizeof line, "        --- Begin Log (Skipped %d lines) ---\n", skipped);
            bool ok = WriteAll(fd, line, std::strlen(line));
            const int first = ringWraps_ > 0 ? ringIndex_ : 0;
            for (int n = 0; ok && n < ringSlots_; ++n) {
                const char* slot =
                    &ring_[static_cast<std::size_t>((first + n) % ringSlots_) * kRingSlotBytes];
                const std::size_t length = std::strlen(slot);
                if (length == 0)
                    break;
                ok = WriteAll(fd, slot, length) && (slot[length - 1] == '\n' || WriteAll(fd, "\n", 1));
            }
            static const char kEnd[] = "        --- End Log ---\n";
            if (ok)
                WriteAll(fd, kEnd, sizeof kEnd - 1);
            ::close(fd);
        }
        ring_.clear();
        ring_.shrink_to_fit();
        ringSlots_ = 0;
    }
}

void LOG::WriteLine(const char* format, va_list arguments) {
    char text[kLongestLine];
    std::vsnprintf(text, sizeof text, format, arguments);
    char stamped[kLongestLine + 64];
    const char* line = text;
    if (settings_.displayTime) {
        const UTC_TIME t = UtcNow();
        std::snprintf(stamped, sizeof stamped, "%04d/%02d/%02d:%02d.%02d.%02d.%03d %s", t.year, t.month,
                      t.day, t.hour, t.minute, t.second, t.millisecond, text);
        line = stamped;
    }
    const std::size_t length = std::strlen(line);
    std::lock_guard<std::mutex> guard(mutex_);
    if (settings_.debugOut)
        WriteAll(STDERR_FILENO, line, length);
    if (fd_ >= 0) {
        WriteAll(fd_, line, length);
        if (settings_.logToFile == 2 || settings_.logToFile == 4)
            ::fdatasync(fd_);
    }
    if (ringSlots_ > 0) {
        char* slot = &ring_[static_cast<std::size_t>(ringIndex_) * kRingSlotBytes];
        const std::size_t kept = length < kRingLineBytes ? length : kRingLineBytes;
        std::memcpy(slot, line, kept);
        slot[kept] = '\0';
        if (++ringIndex_ >= ringSlots_) {
            ringIndex_ = 0;
            ++ringWraps_;
        }
    }
    if (capture_)
        capture_(line);
}

void LOG::Write(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    WriteLine(format, arguments);
    va_end(arguments);
}

void LOG::Category(std::uint32_t category, const char* format, ...) {
    if (!Wants(category))
        return;
    va_list arguments;
    va_start(arguments, format);
    WriteLine(format, arguments);
    va_end(arguments);
}

void LOG::ReportError(const char* message, int result) {
    const char* text = ResultText(result);
    Write("ERROR! %s %s\n", message, text ? text : kNoResultText);
}

void LOG::SetCapture(std::function<void(const std::string&)> capture) {
    std::lock_guard<std::mutex> guard(mutex_);
    capture_ = std::move(capture);
}

}  // namespace QLNK
