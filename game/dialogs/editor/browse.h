#pragma once

// The dialog editor's file window: a path line, a list of the entries of
// the current folder (the parent entry "-> ..", then folders "+> name",
// then files), " Get " and " Cancel ". Clicking a folder entry enters it;
// Get (or Enter) accepts the selected entry's text, Cancel (or Escape)
// leaves with nothing. BROWSE_WIN lists the disk through the platform's
// folder listing, read only; paths use '/'. SET_TEXTURE_FILE is the window
// the editor opens for a background's picture or alpha file: on acceptance
// the file name becomes the folder and the chosen name, and the picture is
// made anew.

#include "dialogs/buttons.h"
#include "dialogs/controls/list_box.h"
#include "dialogs/dialog.h"
#include "dialogs/static_text.h"

namespace UI {

struct BROWSE_STATE {
    // The current folder, with a trailing '/' unless empty (empty: the
    // process's current folder).
    CORE::STRING folder;
    CORE::STRING selectedName;
    int accepted = 0;
};
BROWSE_STATE& Browse();

using BROWSE_COMPARE = bool (*)(const char* a, const char* b);
// The parent entry first, then folders, then files, each byte-wise.
bool CompareEntries(const char* a, const char* b);

class BROWSE : public DIALOG {
public:
    // folder and fileName may be null.
    BROWSE(const char* folder, const char* fileName, int showFolders);

    virtual void FillList(BROWSE_COMPARE compare) = 0;
    virtual CORE::STRING FormatEntry(const char* name, int isFolder, int isParent) const;
    void BeforeDraw(int flag) override;
    int OnKeyDownPre(int code, int isKey) override;

    // A folder entry enters the folder, the parent entry goes up.
    void EnterEntry(const char* entry);
    // The selected entry becomes the chosen name; 0 (the window closes).
    int Accept();

    class LIST : public LIST_BOX {
    public:
        explicit LIST(BROWSE* window);
        int OnLeftButtonDown(int x, int y) override;

    private:
        BROWSE* window_;
    };

    int showFolders = 0;
    int refill = 1;
    STATIC_TEXT* pathLine = nullptr;
    LIST* list = nullptr;
    BUTTON* getButton = nullptr;
    BUTTON* cancelButton = nullptr;
};

class BROWSE_WIN : public BROWSE {
public:
    using BROWSE::BROWSE;
    void FillList(BROWSE_COMPARE compare) override;
};

class SET_TEXTURE_FILE : public BROWSE_WIN {
public:
    SET_TEXTURE_FILE(TEXTURE_DESC* edited, int alpha);
    ~SET_TEXTURE_FILE() override;

    TEXTURE_DESC* target = nullptr;
    int alpha = 0;
};

// The edited name up to and including its last '/' (empty without one).
CORE::STRING GetFolderOf(const char* name);

}  // namespace UI
