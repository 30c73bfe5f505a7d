/*
 * Gives the chooser dialogs their view of the connection by forwarding each call to the current
 * game client. The client is looked up anew on every call, so the link follows it as it comes and
 * goes and turns to harmless defaults without one. A link set through SetChooserLink takes the
 * place of this one.
 */
#include "lobby/chooser/chooser_link.h"

#include "net/client/game_client.h"
#include "net/client/message_codes.h"

namespace LOBBY {
namespace {

// The game client's answers; the notice durations are the ones the lobby
// record (218) brought, offline none.
class CLIENT_CHOOSER_LINK : public CHOOSER_LINK {
public:
    bool Online() override { return NET::VNET::Instance() != nullptr; }
    int AccountId() override {
        NET::VNET* client = NET::VNET::Instance();
        return client != nullptr ? client->PlayerIdSlot() : 0;
    }
    int& NoticeSeconds(int which) override {
        NET::VNET* client = NET::VNET::Instance();
        if (client == nullptr) {
            // Callers may write through the reference, so the stand-by value is zeroed each time
            // and offline reads give 0.
            offline_ = 0;
            return offline_;
        }
        return client->NoticeSeconds(which);
    }
    void SendPilotRequest(int code, const char* name) override {
        NET::VNET* client = NET::VNET::Instance();
        if (client == nullptr)
            return;
        // The names request carries no name, so the argument is ignored for this code.
        if (code == NET::GAME_MESSAGE::kPilotNames)
            client->SendCode(NET::GAME_MESSAGE::kPilotNames);
        else
            client->SendPilotName(code, name);
    }
    void SendRename(const char* oldName, const char* newName) override {
        if (NET::VNET* client = NET::VNET::Instance())
            client->SendCode231(oldName, newName);
    }
    void PilotChosen(const char* name) override {
        if (NET::VNET* client = NET::VNET::Instance())
            client->Arena().pilotName = name;
    }

private:
    int offline_ = 0;
};

// Returns the pointer by reference, so one function serves both reading and setting it.
CHOOSER_LINK*& SetLink() {
    static CHOOSER_LINK* link = nullptr;
    return link;
}

}  // namespace

CHOOSER_LINK::~CHOOSER_LINK() = default;

CHOOSER_LINK& ChooserLink() {
    static CLIENT_CHOOSER_LINK client;
    return SetLink() != nullptr ? *SetLink() : client;
}

// Does not take ownership: the link must outlive its use, and the previous one is returned so that
// it can be put back.
CHOOSER_LINK* SetChooserLink(CHOOSER_LINK* link) {
    CHOOSER_LINK* previous = SetLink();
    SetLink() = link;
    return previous;
}

}  // namespace LOBBY
