/*
 * Runs a file window whose result lives in one program-wide BROWSE_STATE, so that it outlasts the
 * window. The constructor seeds the folder and the name, BeforeDraw fills the list when refill is
 * set and lays out the controls, and a click on a folder entry changes the folder and asks for a
 * refill. Accept stores the name, sets accepted and answers 0 to close. SET_TEXTURE_FILE reads
 * that state in its destructor, so another browser built before then would overwrite its result.
 */
#include "dialogs/editor/browse.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/storage/file_search.h"

namespace UI {

namespace {

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Acts on its press: accepts or leaves; 0 closes the window.
class BROWSE_BUTTON : public BUTTON {
public:
    BROWSE_BUTTON(BROWSE* window, const char* caption, bool accept)
        : BUTTON(1), window_(window), accept_(accept) {
        owned = 1;
        text = caption;
        alignment = kAlignCenter;
    }
    int OnLeftButtonDown(int, int) override {
        if (accept_)
            return window_->Accept();
        // accepted keeps the 0 set by the constructor, and that is what tells a cancelled window
        // from an accepted one.
        Browse().selectedName = "";
        return 0;
    }

private:
    BROWSE* window_;
    bool accept_;
};

}  // namespace

BROWSE_STATE& Browse() {
    static BROWSE_STATE state;
    return state;
}

bool CompareEntries(const char* a, const char* b) {
    // Ranks come before the byte comparison because '+' sorts below '-': plain strcmp would put
    // the folders ahead of the parent entry.
    const auto rank = [](const char* e) { return StartsWith(e, "-> ") ? 0 : StartsWith(e, "+> ") ? 1 : 2; };
    const int ra = rank(a), rb = rank(b);
    if (ra != rb)
        return ra < rb;
    // Equal entries must answer false, as std::sort requires of its comparison.
    return std::strcmp(a, b) < 0;
}

// "a/b/c.tga" gives "a/b/", while "c.tga" and null give an empty string.
CORE::STRING GetFolderOf(const char* name) {
    const std::string s = name != nullptr ? name : "";
    const std::size_t slash = s.rfind('/');
    return slash == std::string::npos ? CORE::STRING("") : CORE::STRING(s.substr(0, slash + 1).c_str());
}

BROWSE::BROWSE(const char* folder, const char* fileName, int showFoldersFlag)
    : DIALOG("BROWSE"), showFolders(showFoldersFlag) {
    BROWSE_STATE& state = Browse();
    state.accepted = 0;
    std::string f = folder != nullptr ? folder : "";
    // The folder is later joined directly to names, so it needs its slash; an empty one stays
    // empty, since "/" would mean the root.
    if (!f.empty() && f.back() != '/')
        f += '/';
    state.folder = f.c_str();
    const std::string file = fileName != nullptr ? fileName : "";
    const std::size_t slash = file.rfind('/');
    // Only the part after the last '/' is kept: "tex/a.tga" becomes "a.tga".
    state.selectedName = (slash == std::string::npos ? file : file.substr(slash + 1)).c_str();
    pathLine = new STATIC_TEXT(1);
    pathLine->owned = 1;
    // The list stays empty for now: FillList is pure virtual in BROWSE and can't be called from
    // this constructor, so refill starts at 1 and the first BeforeDraw fills it.
    list = new LIST(this);
    getButton = new BROWSE_BUTTON(this, " Get ", true);
    cancelButton = new BROWSE_BUTTON(this, " Cancel ", false);
}

CORE::STRING BROWSE::FormatEntry(const char* entryName, int isFolder, int isParent) const {
    const std::string prefix = isParent ? "-> " : isFolder ? "+> " : "";
    return CORE::STRING((prefix + entryName).c_str());
}

void BROWSE::BeforeDraw(int) {
    if (refill) {
        FillList(&CompareEntries);
        // Cleared so that the disk is read once per folder entered and not at every draw.
        refill = 0;
    }
    MoveTo(200, 100);
    SetSize(500, 400);
    const std::string path = std::string(Browse().folder.c_str()) + Browse().selectedName.c_str();
    pathLine->MoveTo(1, 1);
    pathLine->SetSize(497, 40);
    pathLine->SetText(path.c_str());
    list->fontNumber = DefaultDialogFontNumber();
    list->SetBorderThickness(1, 1);
    list->MoveTo(1, 32);
    list->SetSize(498, 335);
    getButton->MoveTo(1, 358);
    getButton->SetSize(70, 40);
    cancelButton->MoveTo(100, 358);
    cancelButton->SetSize(70, 40);
}

// Key 28 is Enter and key 1 Escape. Both answer 0 and close the window, but only Enter goes
// through Accept; other keys answer 1 and keep it open.
int BROWSE::OnKeyDownPre(int code, int isKey) {
    if (isKey && code == 28)
        return Accept();
    if (isKey && code == 1)
        return 0;
    return 1;
}

int BROWSE::Accept() {
    const LIST_BOX_ELEM* entry = list->GetSelectedElem();
    Browse().selectedName = entry != nullptr && entry->texts.Count() > 0 ? entry->texts[0] : CORE::STRING("");
    Browse().accepted = 1;
    return 0;
}

void BROWSE::EnterEntry(const char* entry) {
    std::string folder = Browse().folder.c_str();
    if (StartsWith(entry, "+> ")) {
        const std::string sub = entry + 3;
        // In "tex/", the entry "+> sub" leads to "tex/sub/"; a name that itself starts with '/'
        // replaces the whole path.
        folder = !sub.empty() && sub[0] == '/' ? sub : folder + sub;
        if (folder.empty() || folder.back() != '/')
            folder += '/';
    } else if (StartsWith(entry, "-> ")) {
        // The trailing slash goes first, so that rfind finds the one before the last folder:
        // "a/b/" becomes "a/b", then "a/". From "a/" the result is empty.
        if (!folder.empty() && folder.back() == '/')
            folder.pop_back();
        const std::size_t slash = folder.rfind('/');
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    } else {
        return;
    }
    Browse().folder = folder.c_str();
    // Only asks for the refill: this runs inside the list's own click handler, and the entries are
    // replaced at the next BeforeDraw.
    refill = 1;
}

BROWSE::LIST::LIST(BROWSE* window) : LIST_BOX(10, 30, 1), window_(window) {
    owned = 1;
    SetScroller(new VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1), 20);
}

int BROWSE::LIST::OnLeftButtonDown(int x, int y) {
    // The base class handles the click before the selection is read, so that the entry examined is
    // the one chosen by this click.
    const int result = LIST_BOX::OnLeftButtonDown(x, y);
    const LIST_BOX_ELEM* entry = GetSelectedElem();
    if (window_->showFolders && entry != nullptr && entry->texts.Count() > 0) {
        const CORE::STRING text = entry->texts[0];
        if (StartsWith(text.c_str(), "+> ") || StartsWith(text.c_str(), "-> "))
            window_->EnterEntry(text.c_str());
    }
    return result;
}

void BROWSE_WIN::FillList(BROWSE_COMPARE compare) {
    CORE::ARRAY<CORE::STRING> entries;
    for (const platform::FOLDER_ENTRY& e : platform::ListFolder(Browse().folder.c_str())) {
        if (e.isFolder && !showFolders)
            continue;
        entries.Add(FormatEntry(e.name.c_str(), e.isFolder ? 1 : 0, e.name == ".." ? 1 : 0));
    }
    // Without a comparison the entries keep the order of the folder listing.
    if (compare != nullptr)
        std::sort(entries.begin(), entries.end(), [compare](const CORE::STRING& a, const CORE::STRING& b) {
            return compare(a.c_str(), b.c_str());
        });
    list->Clear();
    for (const CORE::STRING& entry : entries) list->AddString(entry.c_str());
}

// An alpha file not yet set starts the window in the picture's folder with an empty name. The base
// arguments use the parameter, since the members are initialised only after the base.
SET_TEXTURE_FILE::SET_TEXTURE_FILE(TEXTURE_DESC* edited, int alphaFlag)
    : BROWSE_WIN(GetFolderOf(alphaFlag && !edited->alphaFile.IsEmpty() ? edited->alphaFile.c_str()
                                                                       : edited->file.c_str())
                     .c_str(),
                 alphaFlag ? edited->alphaFile.c_str() : edited->file.c_str(), 1),
      target(edited),
      alpha(alphaFlag) {}

// The choice is applied here, when the window goes, so the edited description must outlive it. The
// new name is stored before Load, which makes the picture from it.
SET_TEXTURE_FILE::~SET_TEXTURE_FILE() {
    if (!Browse().accepted)
        return;
    const std::string chosen = std::string(Browse().folder.c_str()) + Browse().selectedName.c_str();
    (alpha ? target->alphaFile : target->file) = chosen.c_str();
    target->Load();
}

}  // namespace UI
