#pragma once

// The registry of setup pages. Each page of a settings dialog is a counted
// PROPERTY_PAGE that adds itself with SETUP_DIALOG::AddPage when it is made;
// the de-initialise event empties the registry. The pages are models of
// their dialogs: they fill their controls from the held settings, take the
// user's changes and write the choices back when the sheet applies. No window
// shows them in this system.

#include "core/containers/array.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"

namespace VFS {
class ISTREAM;
class OSTREAM;
}  // namespace VFS

namespace SETUP_DIALOG {

class PROPERTY_PAGE : public REFERENCEABLE {
public:
    // Dialog template number of the page's resource.
    virtual int GetTemplate() const = 0;
    // Position of the page in its sheet (ascending).
    virtual double GetOrder() const = 0;
    // The page name.
    virtual CORE::STRING GetTitle() const = 0;
    // 1 when the page keeps its state in its subscriber's stream (all pages
    // of the engine do); 0 lets SD_SETTINGS_WRAPPER store it with the calls
    // below.
    virtual int KeepsOwnStorage() const { return 1; }
    virtual void LoadState(const GCPTR<VFS::ISTREAM>& stream) { (void)stream; }
    virtual void SaveState(const GCPTR<VFS::OSTREAM>& stream) { (void)stream; }

    // ---- the dialog ----
    // WM_INITDIALOG: fills the controls from the held settings.
    virtual void Fill() = 0;
    // PSN_APPLY: stores the choices, then fills again.
    void ApplyChanges() {
        Store();
        Fill();
        changed_ = 0;
    }
    // PSN_QUERYCANCEL: drops the edits, filling again from the held settings.
    void QueryCancel() {
        Fill();
        changed_ = 0;
    }
    // Non-zero after a change the sheet has not applied (PSM_CHANGED).
    int IsChanged() const { return changed_; }

protected:
    // Writes the controls' choices into the held settings.
    virtual void Store() = 0;
    void MarkChanged() { changed_ = 1; }

private:
    int changed_ = 0;
};

struct PROPERTY_PAGE_DESCRIPTOR {
    GCPTR<PROPERTY_PAGE> page;
    // The window system's page handle (none here).
    void* sheetPage = nullptr;
};

// Registers a page (made by the create-pages event).
void AddPage(const GCPTR<PROPERTY_PAGE>& page);
// The registered pages, in the order they were added (empty outside start-up
// level 0).
int GetPageCount();
PROPERTY_PAGE* GetPage(int index);
// The first registered page with that title, or null.
PROPERTY_PAGE* FindPage(const char* title);
// Drops every page.
void RemoveAllPages();

}  // namespace SETUP_DIALOG
