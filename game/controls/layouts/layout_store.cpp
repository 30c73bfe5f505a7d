/*
 * Holds the live layouts of the three contexts and moves them between memory, the scheme files and
 * the preferences' name fields. Init sets the root folder, the command count and the missing
 * tables before it loads schemes, since loading depends on all of them. Loading, saving and
 * deleting treat a scheme as a set of three files, and the path for each comes from SchemePath,
 * which yields an empty path for a refused name. Accessors clamp the context index, so an index
 * out of range reaches the nearest context.
 */
#include "controls/layouts/layout_store.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "controls/key_tables.h"
#include "controls/layouts/layout_files.h"
#include "files/fatal_report.h"
#include "files/game_texts.h"
#include "platform/storage/file_search.h"
#include "platform/storage/file_service.h"
#include "platform/storage/whole_files.h"
#include "prefs/game_config.h"

namespace GAME::KEYBOARD_LAYOUT {
namespace {

constexpr const char* kFolders[kContexts] = {"Kbd_Fly/", "Kbd_Map/", "Kbd_Film/"};
// SetSchemeName may fill all 255 bytes without a terminator, which is why Init measures the field
// with strnlen.
constexpr std::size_t kNameFieldSize = 255;
constexpr std::size_t kMaxNameLength = 255;

// The three table pointers are borrowed: the tables must outlive their use here, and nothing in
// the store frees them.
struct CONTEXT {
    KEY_RECORD live[kLayoutRecords];
    const KEY_RECORD* defaults = nullptr;
    KEY_DEF* defs = nullptr;
    const KEY_COMMAND* commands = nullptr;
    std::string schemeName;
};

struct STORE {
    CONTEXT contexts[kContexts];
    std::string root;
    std::string defaultName;
    int current = 0;
    bool initialised = false;
    // Owns the strings whose pointers FindNextScheme hands out; a new FindFirstScheme replaces
    // them.
    std::vector<std::string> listing;
    std::size_t listed = 0;
};

STORE& Store() {
    static STORE store;
    return store;
}

CONTEXT& Context(int c) {
    return Store().contexts[std::clamp(c, 0, kContexts - 1)];
}

// Clamps just as Context does, so a name and its layout belong to the same context for any index.
char* NameField(int c) {
    return GameConfig().layoutNames[std::clamp(c, 0, kContexts - 1)];
}

int CountCommands() {
    int count = 0;
    for (const KEY_COMMAND* command = FlightCommands(); command->id >= 0; ++command) ++count;
    return count;
}

void MakeFolders() {
    for (const char* folder : kFolders) {
        std::string path = Store().root + folder;
        // Drops the trailing slash of the folder name. A folder that cannot be created is not
        // reported here.
        path.pop_back();
        if (!platform::PathExists(path))
            platform::CreateFolder(path);
    }
}

// Every context's live layout under the name (each taking it when asked);
// clean only when all three were written.
int SaveAll(const char* name, bool takeName) {
    // A refused name writes nothing and returns 0. A failed context does not stop the others from
    // being written.
    bool all = IsPlainSchemeName(name);
    for (int c = 0; c < kContexts && IsPlainSchemeName(name); ++c) {
        const bool saved = SaveFile(Context(c).live, SchemePath(c, name), Context(c).defaults) != 0;
        if (saved && takeName)
            SetSchemeName(c, name);
        all = all && saved;
    }
    // SaveFile marks the store clean after each success, so a later success could hide an earlier
    // failure; the flag is therefore settled after the loop.
    if (all)
        MarkClean();
    else
        MarkDirty();
    return all ? 1 : 0;
}

}  // namespace

void SetContextTables(int context, const KEY_RECORD* defaults, KEY_DEF* defs) {
    CONTEXT& c = Context(context);
    c.defaults = defaults;
    c.defs = defs;
    // Before Init there is no root folder or scheme name to load from, so the tables are just
    // kept.
    if (!Store().initialised)
        return;
    const bool clean = IsClean();
    // The defaults go in first because LoadFile leaves the layout untouched on failure. The copy
    // clears the clean flag, hence the restore below for a store that was clean.
    CopyLayout(c.live, defaults);
    if (c.schemeName != Store().defaultName)
        LoadFile(c.live, SchemePath(context, c.schemeName.c_str()), defaults);
    if (clean)
        MarkClean();
}

void SetContextCommands(int context, const KEY_COMMAND* commands) {
    Context(context).commands = commands;
}

const KEY_COMMAND* ContextCommands(int context) {
    return Context(context).commands;
}

void Init(const std::string& writableFolder) {
    STORE& store = Store();
    store.root = writableFolder;
    MakeFolders();
    // Must precede the loads: a version-1 file is rewritten during loading, and its new header
    // carries this count.
    FileCommandCount() = CountCommands();
    store.defaultName = GameText(kDefaultSchemeText);
    // Flight and map are this module's own unless handed over before.
    if (Context(kFlightContext).defaults == nullptr) {
        Context(kFlightContext).defaults = FlightDefaultLayout();
        Context(kFlightContext).defs = FlightKeyDefs();
    }
    if (Context(kMapContext).defaults == nullptr) {
        Context(kMapContext).defaults = MapModeKeys().layout;
        Context(kMapContext).defs = MapModeKeys().defs;
    }
    if (Context(kFlightContext).commands == nullptr)
        Context(kFlightContext).commands = FlightCommands();
    if (Context(kMapContext).commands == nullptr)
        Context(kMapContext).commands = MapModeKeys().commands;
    store.initialised = true;
    for (int c = 0; c < kContexts; ++c) {
        store.current = c;
        // Copied out first, because ResetToDefaults overwrites the name fields.
        const std::string name(NameField(c), strnlen(NameField(c), kNameFieldSize));
        ResetToDefaults();
        LoadScheme(name.c_str());
    }
    store.current = 0;
    MarkClean();
}

bool Initialised() {
    return Store().initialised;
}

void ResetStore() {
    STORE& store = Store();
    store.root.clear();
    store.defaultName.clear();
    store.current = 0;
    store.initialised = false;
    store.listing.clear();
    store.listed = 0;
    for (CONTEXT& c : store.contexts) {
        // A null source empties the layout but clears the clean flag, so the flag is set again at
        // the end. The preferences' name fields keep their contents.
        CopyLayout(c.live, nullptr);
        c.defaults = nullptr;
        c.defs = nullptr;
        c.commands = nullptr;
        c.schemeName.clear();
    }
    MarkClean();
}

int LoadScheme(const char* name) {
    // Remembers which contexts loaded, so that nothing else changes until at least one has. With
    // only a map file named "Ace", the map takes that file, flight and film take their defaults,
    // and all three are named "Ace". If none loads, layouts and names stay as they were.
    bool loaded[kContexts] = {};
    bool any = false;
    if (IsPlainSchemeName(name)) {
        for (int c = 0; c < kContexts; ++c) {
            loaded[c] = LoadFile(Context(c).live, SchemePath(c, name), Context(c).defaults) != 0;
            any = any || loaded[c];
        }
    }
    if (any) {
        for (int c = 0; c < kContexts; ++c) {
            if (!loaded[c])
                CopyLayout(Context(c).live, Context(c).defaults);
            SetSchemeName(c, name);
        }
    }
    MarkClean();
    return any ? 1 : 0;
}

void ResetToDefaults() {
    for (int c = 0; c < kContexts; ++c) {
        // Null defaults give an empty live layout.
        CopyLayout(Context(c).live, Context(c).defaults);
        SetSchemeName(c, Store().defaultName.c_str());
    }
    MarkClean();
}

int SaveScheme() {
    const std::string name = SchemeName(Store().current);  // SaveAll may not rename
    return SaveAll(name.c_str(), false);
}

int SaveSchemeAs(const char* name) {
    return SaveAll(name, true);
}

int DeleteScheme(const char* name) {
    if (!IsPlainSchemeName(name))
        return 0;
    const std::string kept = name;  // the name may be the store's own
    for (int c = 0; c < kContexts; ++c) {
        // Missing files are skipped, so deleting a plain name that has no files also returns 1.
        const std::string path = SchemePath(c, kept.c_str());
        if (platform::PathExists(path))
            platform::RemoveFile(path);
    }
    // Compared with the copy, since resetting rewrites the stored names.
    if (SchemeName(Store().current) == kept)
        ResetToDefaults();
    return 1;
}

int DeleteCurrentScheme() {
    return DeleteScheme(SchemeName(Store().current).c_str());
}

void SetSchemeName(int context, const char* name) {
    Context(context).schemeName = name != nullptr ? name : "";
    char* field = NameField(context);
    const std::string& kept = Context(context).schemeName;
    // A longer name is cut in the preferences but kept whole in memory. The zero fill removes the
    // tail of a longer old name: "Ace" takes 3 bytes and 252 zeros.
    const std::size_t length = std::min(kept.size(), kNameFieldSize);
    std::memcpy(field, kept.data(), length);
    std::memset(field + length, 0, kNameFieldSize - length);
}

bool IsPlainSchemeName(const char* name) {
    if (name == nullptr)
        return false;
    const std::size_t length = std::strlen(name);
    if (length == 0 || length > kMaxNameLength || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        // As unsigned, bytes of 128 and above pass, so UTF-8 names are accepted; as a signed char
        // they would compare below 0x20.
        const auto ch = static_cast<unsigned char>(name[i]);
        if (ch < 0x20 || ch == 0x7F || ch == '/' || ch == '\\' || ch == ':')
            return false;
    }
    return true;
}

std::string ContextFolder(int context) {
    return Store().root + kFolders[std::clamp(context, 0, kContexts - 1)];
}

std::string SchemePath(int context, const char* name) {
    // LoadFile, SaveFile and FileExists treat the empty path as a failure, so a refused name stops
    // there too.
    if (!IsPlainSchemeName(name))
        return {};
    const std::string folder = ContextFolder(context);
    std::string path = folder + name;
    // One plain component below the folder: the path cannot leave it.
    if (path.compare(0, folder.size(), folder) != 0 || path.find('/', folder.size()) != std::string::npos)
        return {};
    return path;
}

int FileExists(const std::string& path) {
    // Tests that the file can be read, not merely that it is present.
    return !path.empty() && platform::CanReadFile(path) ? 1 : 0;
}

const char* FindFirstScheme(const std::string& folder) {
    STORE& store = Store();
    // Sorted by name: Linux lists a folder in no particular order.
    store.listing = platform::FindFiles(folder, "*");
    // Names that SchemePath would refuse are left out, so every listed name can be loaded.
    std::erase_if(store.listing, [](const std::string& name) { return !IsPlainSchemeName(name.c_str()); });
    store.listed = 0;
    return FindNextScheme();
}

const char* FindNextScheme() {
    STORE& store = Store();
    if (store.listed >= store.listing.size())
        return nullptr;
    return store.listing[store.listed++].c_str();
}

KEY_DEF* ContextDefs(int context) {
    return Context(context).defs;
}

KEY_DEF* ActionName(int context, int command) {
    // Null definitions skip the loop and end in the fatal error. No return follows that call, so
    // FatalError must not come back.
    for (KEY_DEF* def = Context(context).defs; def != nullptr && def->id >= 0; ++def) {
        if (def->id == command)
            return def;
    }
    FatalError("KEYBOARD_LAYOUT::ActionName(%d,%d) : not found\n", context, command);
}

int CurrentContext() {
    return Store().current;
}

void SetCurrentContext(int context) {
    Store().current = std::clamp(context, 0, kContexts - 1);
}

const std::string& SchemeName(int context) {
    return Context(context).schemeName;
}

const std::string& DefaultSchemeName() {
    return Store().defaultName;
}

// Gives callers the array itself; edits made through the record functions also keep the clean flag
// right.
KEY_RECORD* LiveLayout(int context) {
    return Context(context).live;
}

const KEY_RECORD* DefaultLayout(int context) {
    return Context(context).defaults;
}

const KEY_RECORD* ActiveLayout(int context) {
    // Before Init the result may be null, when no defaults have been handed over.
    return Store().initialised ? Context(context).live : Context(context).defaults;
}

}  // namespace GAME::KEYBOARD_LAYOUT
