#pragma once

#include "core/text/strings.h"

namespace CORE {

// What the program knows about the machine it runs on. The Windows-only
// fields (NT, server and suite flags, service packs) stay 0 on this system.
struct SYSTEM_INFO {
    int reserved = 0;
    int isNT = 0;
    int isServer = 0;
    int isDomainController = 0;
    int suiteBackOffice = 0;
    int suiteDataCenter = 0;
    int suiteEnterprise = 0;
    int suiteSmallBusiness = 0;
    int suiteTerminalServices = 0;
    int suiteEmbedded = 0;
    int majorVersion = 0;
    int minorVersion = 0;
    int buildNumber = 0;
    int hasExtendedInfo = 0;
    int servicePackMajor = 0;
    int servicePackMinor = 0;
    STRING servicePack;  // here: the kernel release text after its numbers
    int familyCode = 0;
    STRING familyText;  // here: the machine ("x86_64")
    STRING description = "<unknown OS>";
    STRING computerName;
    STRING userName;
};

// Fills the record; answers 1 on success, 0 when the system version cannot
// be read. The description reads "[computer/user] Linux x86_64 6.8.12 -generic".
int QuerySystemInfo(SYSTEM_INFO& info);

// Full path of the program file, read once. Failure is fatal.
const char* GetExecutablePath();

}  // namespace CORE
