// The airfield services' messages and the plane status report: the AI host
// answers a request only for a client number that names a client of the
// arena; a player's program takes the host's answers. Message 39 (both
// modes) is answered with the player's plane status record, or alone.

#include <algorithm>

#include "base/interfaces.h"
#include "net/client/message_bytes.h"
#include "net/client/message_handlers.h"
#include "net/hooks/airfield_messages.h"

namespace NET {

namespace {

constexpr int kDeliveryValue = 118;

// The request's size and where its sender's client number lies (-1: none).
struct REQUEST_FORM {
    int code;
    int size;
    int clientAt;
};
constexpr REQUEST_FORM kForms[] = {{59, 19, 1},  {106, 11, 1}, {113, 6, 2},  {115, 3, -1},
                                   {118, 7, -1}, {60, 8, -1},  {107, 9, -1}, {114, 4, -1}};

const REQUEST_FORM* FormOf(int code) {
    const auto found = std::find_if(std::begin(kForms), std::end(kForms),
                                    [code](const REQUEST_FORM& form) { return form.code == code; });
    return found != std::end(kForms) ? found : nullptr;
}

void OnAirfieldMessage(VNET& client, const std::uint8_t* message, int length) {
    const REQUEST_FORM* form = FormOf(message[0]);
    if (form == nullptr || length < form->size)
        return;
    if (form->clientAt >= 0 &&
        client.GetGamerClient(static_cast<int>(U16(message + form->clientAt))) == nullptr)
        return;
    AIRFIELD_MESSAGES::MESSAGES out;
    GAME::Use<AIRFIELD_MESSAGES>().OnMessage(message, length, client.Arena().deliverySequence, out);
    for (const std::vector<std::uint8_t>& answer : out) {
        if (answer.empty())
            continue;
        if (answer[0] == kDeliveryValue)
            client.Arena().NextDeliverySequence();
        client.SendGame(answer.data(), static_cast<int>(answer.size()));
    }
}

void OnStatusRequest(VNET& client, const std::uint8_t*, int) {
    std::uint8_t answer[1 + AIRFIELD_MESSAGES::kStatusRecordSize] = {39};
    const bool plane = GAME::Use<AIRFIELD_MESSAGES>().PlaneStatus(answer + 1);
    client.SendGame(answer, plane ? static_cast<int>(sizeof answer) : 1);
}

}  // namespace

void AddAirfieldHandlers(HANDLER_LIST& list) {
    for (const REQUEST_FORM& form : kForms) list.push_back({form.code, &OnAirfieldMessage});
    list.push_back({39, &OnStatusRequest});
}

}  // namespace NET
