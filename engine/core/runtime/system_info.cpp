/*
 * Turns the platform's facts about the system, the machine and the program file into engine texts
 * and numbers.
 */
#include "core/runtime/system_info.h"

#include <cerrno>

#include "core/base/fatal_error.h"
#include "platform/system/process.h"
#include "platform/system/system_info.h"

namespace CORE {

int QuerySystemInfo(SYSTEM_INFO& info) {
    // Reset first, so a failed query leaves the defaults, such as "<unknown OS>", and nothing from
    // an earlier call.
    info = SYSTEM_INFO{};
    platform::OS_VERSION os;
    if (!platform::QueryOsVersion(os))
        return 0;

    info.majorVersion = os.major;
    info.minorVersion = os.minor;
    // Keeps the low 16 bits: 70000 would become 4464.
    info.buildNumber = os.build & 0xffff;
    info.servicePack = os.releaseRest.c_str();
    info.familyText = os.machine.c_str();
    info.computerName = platform::ComputerName().c_str();
    info.userName = platform::UserName().c_str();

    // The slash appears only between two known names: "[box/user]", but "[box]" when the user is
    // unknown.
    const char* separator = !info.computerName.IsEmpty() && !info.userName.IsEmpty() ? "/" : "";
    info.description.Format("[%s%s%s] %s %s %d.%d.%d %s", info.computerName.c_str(), separator,
                            info.userName.c_str(), os.system.c_str(), info.familyText.c_str(),
                            info.majorVersion, info.minorVersion, info.buildNumber, info.servicePack.c_str());
    return 1;
}

const char* GetExecutablePath() {
    // Static, so the pointer handed out stays valid after the call.
    static const STRING path = [] {
        std::string found = platform::ExecutablePath();
        if (found.empty())
            FatalError("core: GetModuleFileName() failed (%d)\n", errno);
        return STRING(found.c_str());
    }();
    return path.c_str();
}

}  // namespace CORE
