#pragma once

// The single-copy lock of the program: an exclusive flock on a lock file in
// a folder of the user. The lock lives as long as the object (and ends with
// the process, however it ends), so a crashed copy never blocks the next one.

#include <string>

namespace platform {

// The folder of the lock file: the configuration folder (one rule for the
// stored settings and the lock, whatever the environment lacks).
std::string InstanceLockFolder();

class SINGLE_INSTANCE_LOCK {
public:
    SINGLE_INSTANCE_LOCK() = default;
    ~SINGLE_INSTANCE_LOCK() { Release(); }
    SINGLE_INSTANCE_LOCK(const SINGLE_INSTANCE_LOCK&) = delete;
    SINGLE_INSTANCE_LOCK& operator=(const SINGLE_INSTANCE_LOCK&) = delete;

    // Opens (creating, mode 0600, never through a symbolic link) folder/name
    // and takes the lock without waiting. False when another holder has it or
    // the file cannot be opened; *alreadyHeld tells the first case.
    bool Acquire(const std::string& folder, const std::string& name, bool* alreadyHeld = nullptr);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace platform
