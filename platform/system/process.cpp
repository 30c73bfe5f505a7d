/*
 * Process-level services built on system calls and /proc: ending the process, finding a tracer,
 * locating the executable and sending text to standard error. DebugOutput and ShowMessageBox both
 * end in WriteToStderr, which silently gives up on a write error, so neither reports failure to
 * its caller. No state is kept between calls.
 */
#include "platform/system/process.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Writes all bytes to standard error without touching stdio buffers, so that
// it is safe on the way out of a failing process.
void WriteToStderr(const char* text, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(STDERR_FILENO, text, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // write() may take only part of the bytes; after 3 of 10 the loop goes on from byte 3 with
        // 7 left.
        text += written;
        size -= static_cast<size_t>(written);
    }
}

void WriteToStderr(const char* text) {
    WriteToStderr(text, std::strlen(text));
}

}  // namespace

void ExitImmediately(int code) {
    ::_exit(code);
}

bool IsDebuggerPresent() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return false;
    char line[256];
    bool traced = false;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            // The value is the tracer's process id; 0 means that none is attached.
            traced = std::strtol(line + 10, nullptr, 10) != 0;
            break;
        }
    }
    std::fclose(status);
    return traced;
}

void DebugOutput(const char* text) {
    if (text)
        WriteToStderr(text);
}

void DebuggerBreak() {
    std::raise(SIGTRAP);
}

std::string ExecutablePath() {
    std::string path(256, '\0');
    for (;;) {
        ssize_t size = ::readlink("/proc/self/exe", path.data(), path.size());
        if (size < 0)
            return {};
        // readlink() cuts a long path silently, so a result that fills the buffer may be
        // incomplete: 256 of 256 bytes leads to another try with 512.
        if (static_cast<size_t>(size) < path.size()) {
            path.resize(static_cast<size_t>(size));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

void ShowMessageBox(const char* caption, const char* text) {
    if (caption && *caption) {
        WriteToStderr(caption);
        WriteToStderr(": ");
    }
    if (text)
        WriteToStderr(text);
    size_t length = text ? std::strlen(text) : 0;
    if (length == 0 || text[length - 1] != '\n')
        WriteToStderr("\n");
}

}  // namespace platform
