#include "qlnknet/log/result_texts.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace QLNK {
namespace {

struct ENTRY {
    std::uint16_t number;
    const char* text;
};

// Sorted by number.
constexpr ENTRY kTexts[] = {
    {0, "No error"},
    {1, "User has cancelled"},
    {2, "No response from network"},
    {3, "Invalid parameter passed to API procedure"},
    {4, "Invalid packet"},
    {5, "User name is invalid or empty"},
    {15, "Application space already exists"},
    {16, "Application space does not exist"},
    {17, "Application space is suspended"},
    {20, "Section already exists"},
    {21, "Section does not exist"},
    {22, "Section is suspended"},
    {25, "This user name already exists on this server"},
    {27, "User is not in link"},
    {28, "User is already in link"},
    {29, "User is suspended"},
    {30, "Link already exists"},
    {31, "Link does not exist"},
    {49, "User has been removed by the system"},
    {50, "User has already exited the system"},
    {51, "User is not responding"},
    {52, "Cannot add any more users"},
    {53, "User does not exist"},
    {54, "User is not in this application space"},
    {55, "This user name already exists on this server"},
    {61, "Driver type does not exist"},
    {65, "Access to server denied at authorization level"},
    {66, "Client library version is insufficient"},
    {67, "Brellis communication protocol version supported by this DLL  is incorrect for this server"},
    {68, "Client version is incorrect for this server's application space driver"},
    {69, "API version is insufficient for this client's application space needs"},
    {71, "Requested server does not exist"},
    {100, "Proper prerequisites for this function have not been called"},
    {101, "An error has occurred in the network subsystem"},
    {102, "Unexpected response from server"},
    {103, "All buffers are already in use."},
    {104, "Cannot find free ports to use for communication"},
    {105, "WinSock not found"},
    {106, "WinSock version is insufficient"},
    {107, "Incorrect server address was attempted"},
    {108, "Network did not answer in the alloted time period"},
    {109, "Network connection has been lost"},
    {110, "Client is not currently connected to server"},
    {111, "A network operation is already in progress"},
    {144, "Program timed out waiting for the network to respond"},
    {145, "Internal library error"},
    {146, "Already in use"},
    {147, "Link not found"},
    {148, "Cannot allocate required memory"},
    {149, "Operating system error"},
    {150, "Login ticket not found"},
    {151, "Thread was terminated abnormally"},
    {152, "File error"},
    {153, "File not found"},
    {154, "Cannot create file"},
    {155, "File read error"},
    {156, "File write error"},
    {157, "Out of disk space"},
    {158, "Invalid file name"},
    {160, "Buffer is too small"},
    {161, "Invalid buffer"},
    {162, "Driver or application space is suspended/paused"},
    {163, "Functionality is not supported"},
    {164, "Method unimplemented"},
    {165, "Logins are suspended or paused"},
    {180, "SQL syntax or authorization error"},
    {181, "Data source info not found in configuration file/registry"},
    {310, "Incorrect interface"},
    {311, "Incorrect interface version"},
    {312, "Cannot create driver"},
    {313, "Driver already exists"},
    {314, "Driver library not authorized"},
    {315, "Driver not found"},
    {316, "Applicaton driver is suspended"},
    {65535, "Request is pending"},
};

}  // namespace

const char* ResultText(int result) {
    const auto number = static_cast<std::uint16_t>(-static_cast<unsigned>(result));
    const auto* found = std::lower_bound(std::begin(kTexts), std::end(kTexts), number,
                                         [](const ENTRY& e, std::uint16_t n) { return e.number < n; });
    return found != std::end(kTexts) && found->number == number ? found->text : nullptr;
}

}  // namespace QLNK
