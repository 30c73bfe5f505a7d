/*
 * Connects to the server as a chain of steps, each choosing its successor through currentStep. The
 * version message goes out first, and the next step waits until the answer has arrived and the
 * time is synchronised. A matching client then goes on; an ordinary one enters the game, while an
 * AI host first offers a game definition and waits for the verdict. A waiting step leaves
 * currentStep alone, so it runs again until its condition is met. The answer buffer is shared with
 * the network client, which fills it in between steps.
 */
#include "shell/steps/connect_steps.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/interfaces.h"
#include "base/text_format.h"
#include "defs/game_definitions.h"
#include "dialogs/dialog_toolkit.h"
#include "files/read_file_system.h"
#include "mission/core/mission_runtime.h"
#include "net/client/version_answer.h"
#include "net/network_client.h"
#include "prefs/start_options.h"
#include "shell/start_services.h"
#include "shell/steps/game_steps.h"
#include "shell/steps/progress_bar.h"
#include "ui/game_screens.h"
#include "world/terrain_worlds.h"

namespace {

// The answer's fields.
constexpr int kRequiredClient = 1;
// Byte offsets into the answer, after the message number at byte 0. The highest values come before
// the lowest. Offsets 17 and 21 have other meanings in the client's own message, where they hold
// the Japanese flag and the client kind.
constexpr int kHighestProtocol = 5;
constexpr int kHighestData = 9;
constexpr int kLowestProtocol = 17;
constexpr int kLowestData = 21;

void PutInt(std::uint8_t* at, std::uint32_t value) {
    // Writes the lowest byte first whatever the byte order of the machine: 157 becomes 9D 00 00 00
    // in hexadecimal.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void Report(const char* message) {
    StartServices().Report(message);
}

// While sending is stopped the message is dropped without any sign to the caller, which carries on
// to its next step.
void SendUnlessStopped(const std::uint8_t* bytes, int length) {
    NETWORK_CLIENT& network = GAME::Use<NETWORK_CLIENT>();
    if (!network.SendingStopped())
        network.Send(bytes, length);
}

bool IsSeparator(char c) {
    return c == ',' || c == '"';
}

// The names of the list in order (split at commas and double quotes).
std::vector<std::string> ListNames(const std::string& list) {
    std::vector<std::string> names;
    std::string name;
    for (char c : list) {
        if (!IsSeparator(c)) {
            name += c;
            continue;
        }
        // Adjacent separators yield no empty names: in "one","two" the closing quote ends the
        // first name, and the comma and the next quote find nothing collected. Spaces are not
        // separators and stay part of a name.
        if (!name.empty())
            names.push_back(name);
        name.clear();
    }
    // The last name may have no separator after it, so it is added here.
    if (!name.empty())
        names.push_back(name);
    return names;
}

void CloseDialogsAndFilter() {
    GAME::Use<DIALOG_TOOLKIT>().CloseAllDialogs();
    GAME::Use<MISSION_RUNTIME>().RemoveWaitingKeyFilter();
}

// Each wait has its own timer, so the time spent waiting for the version does not count towards
// the wait for acceptance.
WAIT_BOX_TIMER& VersionTimer() {
    static WAIT_BOX_TIMER timer;
    return timer;
}

WAIT_BOX_TIMER& AcceptTimer() {
    static WAIT_BOX_TIMER timer;
    return timer;
}

}  // namespace

std::int32_t& ClientDataVersion() {
    static std::int32_t version = 0;
    return version;
}

VERSION_RECORD& VersionAnswer() {
    // The game client copies the server's answer (message 222) there.
    return NET::VersionAnswerBuffer();
}

std::string& LastAiGame() {
    static std::string name;
    return name;
}

VERSION_RECORD BuildVersionMessage(std::int32_t dataVersion, std::uint32_t checksum, std::int32_t japanese) {
    // Starts zeroed: the fields below fill bytes 0 to 24, and the remaining eight of the 33 bytes
    // are sent as zeros.
    VERSION_RECORD message{};
    message[0] = kVersionMessage;
    PutInt(&message[1], kClientVersion);
    PutInt(&message[5], kServerProtocol);
    PutInt(&message[9], static_cast<std::uint32_t>(dataVersion));
    PutInt(&message[13], checksum);
    PutInt(&message[17], japanese != 0 ? 1u : 0u);
    PutInt(&message[21], kClientKind);
    return message;
}

std::int32_t AnswerField(const VERSION_RECORD& answer, int offset) {
    std::uint32_t value = 0;
    // Goes from the highest byte down, undoing PutInt: 9D 00 00 00 gives 157, and four FF bytes
    // give -1. The offset must leave four bytes inside the record, so 29 is the largest allowed;
    // the index is not checked.
    for (int i = 3; i >= 0; --i) value = (value << 8) | answer[static_cast<std::size_t>(offset + i)];
    return static_cast<std::int32_t>(value);
}

bool VersionsMatch(const VERSION_RECORD& answer, std::int32_t dataVersion) {
    // The client version must be equal, while protocol and data version need only lie in the
    // server's ranges, both ends included. Protocol 157 passes for 150 to 157 but fails for 150 to
    // 156.
    return AnswerField(answer, kRequiredClient) == kClientVersion &&
           AnswerField(answer, kLowestProtocol) <= kServerProtocol &&
           kServerProtocol <= AnswerField(answer, kHighestProtocol) &&
           AnswerField(answer, kLowestData) <= dataVersion &&
           dataVersion <= AnswerField(answer, kHighestData);
}

UI::SERVER_VERSION ServerVersion(const VERSION_RECORD& answer) {
    UI::SERVER_VERSION server;
    server.product = AnswerField(answer, kRequiredClient);
    server.lowestProtocol = AnswerField(answer, kLowestProtocol);
    server.highestProtocol = AnswerField(answer, kHighestProtocol);
    server.lowestBuild = AnswerField(answer, kLowestData);
    server.highestBuild = AnswerField(answer, kHighestData);
    return server;
}

std::string ChooseAiGame() {
    const std::vector<std::string> names = ListNames(StartOptions().aiGameList.c_str());
    if (names.empty())
        return {};
    // The name after the first occurrence of the last game, wrapping to the
    // first; every name is tried once per round, two rounds at most.
    std::size_t next = 0;
    if (!LastAiGame().empty()) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == LastAiGame()) {
                // After "B" in the list A, B, C the search starts at C; after "C" it starts past
                // the end and wraps to A below. A last game that is no longer listed leaves the
                // start at the first name.
                next = i + 1;
                break;
            }
    }
    int wraps = 0;
    for (;;) {
        if (next >= names.size()) {
            next = 0;
            if (++wraps > 2)
                return {};
        }
        const std::string& name = names[next];
        // Recorded before the file is tried, so a name whose file does not open still moves the
        // position for the next call.
        LastAiGame() = name;
        if (CanOpenGameFile(GAME::FillText("GameDefsAI\\%s.cfg", {name.c_str()}).c_str()))
            return name;
        if (wraps >= 2)
            return {};
        ++next;
    }
}

void StepConnect() {
    if (!GAME::Use<NETWORK_CLIENT>().Start()) {
        DestroyProgressBar();
        GAME::Use<DIALOG_TOOLKIT>().CloseAllDialogs();
        // A start that failed because the player cancelled leads to quitting; otherwise a failure
        // notice is shown.
        if (!GAME::Use<DIALOG_TOOLKIT>().CancelPressed())
            ShowFailureNotice(208);
        else
            QuitWithNotice();
        return;
    }
    // Must come before sending: an answer left from an earlier connection has a non-zero client
    // version and would be taken for the new reply.
    VersionAnswer().fill(0);
    const VERSION_RECORD message = BuildVersionMessage(
        ClientDataVersion(), GAME::RFILE_SYSTEM::ArchiveChecksum(), StartOptions().japanese);
    SendUnlessStopped(message.data(), kVersionMessageLength);
    currentStep = &StepCheckServerVersion;
    RaiseProgressBarIdle(-2);
}

void StepCheckServerVersion() {
    // Both are needed to go on: an answer that arrives before the time is synchronised stays in
    // the buffer and is judged on a later run.
    if (AnswerField(VersionAnswer(), kRequiredClient) != 0 &&
        GAME::Use<NETWORK_CLIENT>().TimeSynchronised()) {
        CloseDialogsAndFilter();
        if (VersionsMatch(VersionAnswer(), ClientDataVersion())) {
            currentStep = &StepLoadGameDefinitions;
            // Reset so that a later connection begins its wait afresh.
            VersionTimer() = {};
        } else {
            GAME::Use<GAME_SCREENS>().OpenBadVersionDialog(
                kClientVersion, kServerProtocol, ClientDataVersion(), ServerVersion(VersionAnswer()));
            currentStep = &StepNoticeThenQuit;
        }
    } else {
        WaitBox(168, VersionTimer());
    }
    RaiseProgressBarIdle(-2);
}

void StepLoadGameDefinitions() {
    RaiseProgressBarIdle(-2);
    // Only an AI host offers a game definition; other clients go straight into the game.
    if (StartOptions().aiHost == 0) {
        currentStep = &StepEnterGame;
        return;
    }
    const std::string name = ChooseAiGame();
    if (name.empty()) {
        LeaveMission();
        return;
    }
    // Marks the verdict as pending before the offer is sent, so one left from an earlier game
    // cannot be read as the answer to this one.
    GAME::Use<NETWORK_CLIENT>().SetGameAccepted(-1);
    const CORE::STRING path = GAME::FillText("GameDefsAI\\%s.cfg", {name.c_str()});
    GAME_DEFINITIONS& definitions = GAME::Use<GAME_DEFINITIONS>();
    if (!definitions.ReadGameDefinition(path.c_str())) {
        LeaveMission();
        return;
    }
    GAME::Use<TERRAIN_WORLDS>().LoadWorld(definitions.GameDefinitionTerrain());
    const std::vector<std::uint8_t> packed = definitions.PackGameDefinition();
    // One byte of the buffer is needed for the message number: 2,031 packed bytes just fit, and
    // 2,032 are refused.
    if (static_cast<int>(packed.size()) > kGameDefinitionBuffer - 1) {
        Report(GAME::FillText("The game definition %s is too long to offer (%i bytes)",
                              {name.c_str(), static_cast<int>(packed.size())})
                   .c_str());
        LeaveMission();
        return;
    }
    std::vector<std::uint8_t> message;
    message.reserve(packed.size() + 1);
    message.push_back(kGameDefinitionMessage);
    message.insert(message.end(), packed.begin(), packed.end());
    SendUnlessStopped(message.data(), static_cast<int>(message.size()));
    GAME::Use<NETWORK_CLIENT>().RearmLobbyKeepAlive();
    currentStep = &StepWaitGameAccepted;
}

void StepWaitGameAccepted() {
    // Three outcomes: positive means accepted, zero refused, and negative still pending, the value
    // set before the offer went out.
    const std::int32_t accepted = GAME::Use<NETWORK_CLIENT>().GameAccepted();
    if (accepted > 0) {
        currentStep = &StepEnterGame;
        CloseDialogsAndFilter();
        AcceptTimer() = {};
    } else if (accepted == 0) {
        LeaveMission();
    } else {
        WaitBox(169, AcceptTimer());
    }
}
