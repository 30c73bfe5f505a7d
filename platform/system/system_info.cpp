/*
 * Answers questions about the machine, the user and the processor, with empty strings, false or
 * zeroed registers where an answer is lacking. QueryOsVersion copies the uname texts into
 * OS_VERSION and has ParseKernelRelease split the release into numbers.
 */
#include "platform/system/system_info.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace platform {

std::string ComputerName() {
    // One byte more than gethostname() may fill, so a cut name still ends in zero.
    char name[512] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::string UserName() {
    // The account database comes first; the environment, which a parent process can change, serves
    // only when that gives no name.
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return entry->pw_name;
    for (const char* variable : {"USER", "LOGNAME"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return {};
}

void ParseKernelRelease(const std::string& release, OS_VERSION& out) {
    int* fields[] = {&out.major, &out.minor, &out.build};
    size_t position = 0;
    for (int i = 0; i < 3; ++i) {
        *fields[i] = 0;
        if (i > 0) {
            if (position >= release.size() || release[position] != '.')
                continue;
            // A dot is consumed only with a digit behind it: "5.15-rc1" gives 5, 15, 0 and the
            // rest "-rc1", while "6.x" gives 6, 0, 0 and keeps ".x".
            if (position + 1 >= release.size() || release[position + 1] < '0' || release[position + 1] > '9')
                continue;
            ++position;
        }
        while (position < release.size() && release[position] >= '0' && release[position] <= '9') {
            *fields[i] = *fields[i] * 10 + (release[position] - '0');
            ++position;
        }
    }
    out.releaseRest = release.substr(position);
}

bool QueryOsVersion(OS_VERSION& out) {
    utsname name{};
    if (::uname(&name) != 0)
        return false;
    out.system = name.sysname;
    out.release = name.release;
    out.version = name.version;
    out.machine = name.machine;
    ParseKernelRelease(out.release, out);
    return true;
}

bool CpuId(std::uint32_t leaf, CPUID_REGS& out) {
    out = {};
#if defined(__i386__) || defined(__x86_64__)
    __cpuid(leaf, out.eax, out.ebx, out.ecx, out.edx);
    return true;
#else
    (void)leaf;
    return false;
#endif
}

}  // namespace platform
