#pragma once

// What the pilot chooser and its rename box ask of the connection: whether
// the game is online, the account id the server announced (0 or less while
// unknown), the two notice durations announced with it and the senders of
// messages 225 to 231. The program's answer is the game client's; tests set
// their own.

namespace LOBBY {

struct CHOOSER_LINK {
    virtual ~CHOOSER_LINK();
    virtual bool Online() = 0;
    virtual int AccountId() = 0;
    // The notice durations in seconds (which: 0 or 1), cleared once shown.
    virtual int& NoticeSeconds(int which) = 0;
    // 225 (no name), 226 create, 227 delete, 228 select.
    virtual void SendPilotRequest(int code, const char* name) = 0;
    virtual void SendRename(const char* oldName, const char* newName) = 0;
    // The pilot the server accepted: the name the lobby's lines go out under.
    virtual void PilotChosen(const char* name) = 0;
};

// The link set by SetChooserLink, else the game client's.
CHOOSER_LINK& ChooserLink();
// null: back to the game client's. Returns the previous one set.
CHOOSER_LINK* SetChooserLink(CHOOSER_LINK* link);

}  // namespace LOBBY
