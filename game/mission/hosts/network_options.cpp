#include "mission/hosts/network_options.h"

#include <string>

#include "platform/system/process.h"
#include "prefs/start_options.h"

namespace MISSION_LOOP {

NET::VNET::OPTIONS NetworkOptions() {
    NET::VNET::OPTIONS options;
    const START_OPTIONS& start = StartOptions();
    options.aiHost = start.aiHost != 0;
    options.packetsPerSecond = start.packetsPerSecond;
    options.notImportant = start.notImportant != 0;
    options.coordinatePacking = start.noCoordinatePacking == 0;
    // The library keeps its files, and finds the ticket, in the program's folder.
    const std::string program = platform::ExecutablePath();
    const std::size_t slash = program.rfind('/');
    options.libraryFolder = slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
    return options;
}

}  // namespace MISSION_LOOP
