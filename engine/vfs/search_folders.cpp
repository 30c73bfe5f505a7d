/*
 * Builds the folder lists for lookups by bare file name from three sources: the top of a stack of
 * pushed folders, fixed base folders and, for maps, a setting. A list function has StartList empty
 * its holder's list and put the current folder first, then appends the rest. The base folders are
 * computed once and kept, while the current folder is read again on every call.
 */
#include "vfs/search_folders.h"

#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"

namespace VFS {

namespace {

using STRINGS = CORE::ARRAY<CORE::STRING>;

WAKEUP<STRINGS, -666> searchStack;
WAKEUP<STRINGS, -666> mapsList;
WAKEUP<STRINGS, -666> soundsList;
WAKEUP<STRINGS, -666> scriptsList;
WAKEUP<STRINGS, -666> fontsList;

STRINGS NameForms(std::initializer_list<const char*> folders) {
    STRINGS list;
    for (const char* folder : folders) list.Add(CORE::NormalizePathLower(folder));
    return list;
}

const STRINGS& MapsBase() {
    // The setting is read on the first call only; a later change to it does not reach the list.
    static const STRINGS base = [] {
        STRINGS list = NameForms({"NEWMAPS\\", "MAPS\\", "NEWMAPS\\TERRAIN\\", "MAPS\\TERRAIN\\"});
        const STRINGS extra = ParseMapsPath(CORE::GetSetting("mapspath", ""));
        list.AppendRange(extra.begin(), extra.end());
        return list;
    }();
    return base;
}

// The holder's list (a fallback before start-up wakes the holders), emptied
// and started with the current search folder when there is one.
STRINGS& StartList(WAKEUP<STRINGS, -666>& holder) {
    static STRINGS early;
    STRINGS& list = holder.Get() ? *holder.Get() : early;
    // The list object is reused, so a reference returned earlier for it now shows the new
    // contents.
    list.Clear();
    const CORE::STRING current = GetCurrentSearchPath();
    if (!current.IsEmpty())
        list.Add(current);
    return list;
}

void Append(STRINGS& list, const STRINGS& folders) {
    list.AppendRange(folders.begin(), folders.end());
}

}  // namespace

void PushSearchPath(const CORE::STRING& folder) {
    // Folders are joined to names by plain concatenation, so the caller must supply the trailing
    // separator; only the name form is adjusted here.
    if (STRINGS* stack = searchStack.Get())
        stack->Add(CORE::NormalizePathLower(folder));
}

void PopSearchPath() {
    STRINGS* stack = searchStack.Get();
    if (stack && !stack->IsEmpty())
        stack->Erase(stack->Count() - 1);
}

CORE::STRING GetCurrentSearchPath() {
    const STRINGS* stack = searchStack.Get();
    if (!stack || stack->IsEmpty())
        return {};
    return (*stack)[stack->Count() - 1];
}

const STRINGS& GetMapsSearchPaths() {
    STRINGS& list = StartList(mapsList);
    Append(list, MapsBase());
    // The empty entry comes last, so the root is tried only after the named folders.
    list.Add(CORE::STRING());
    return list;
}

const STRINGS& GetSoundsSearchPaths() {
    static const STRINGS base = NameForms({"SOUNDS\\"});
    STRINGS& list = StartList(soundsList);
    Append(list, base);
    list.Add(CORE::STRING());
    return list;
}

const STRINGS& GetScriptsSearchPaths() {
    static const STRINGS base = NameForms({"NEWSCRIPTS\\", "SCRIPTS\\"});
    STRINGS& list = StartList(scriptsList);
    // Scripts differ from the other lists: the root goes in before the base folders, so a script
    // in the root is found ahead of one in "newscripts\".
    list.Add(CORE::STRING());
    Append(list, base);
    return list;
}

const STRINGS& GetFontsSearchPaths() {
    static const STRINGS base = NameForms({"NEWFONTS\\", "FONTS\\"});
    STRINGS& list = StartList(fontsList);
    Append(list, base);
    list.Add(CORE::STRING());
    return list;
}

STRINGS ParseMapsPath(const CORE::STRING& value) {
    STRINGS folders;
    // The added ';' closes the last entry, so the loop needs no extra step after it. "C:\maps;;D:"
    // yields "C:\maps\" and "D:" before conversion, and an empty value yields no folders.
    const CORE::STRING text = value + ";";
    int start = 0;
    for (int i = 0; i < text.Length(); ++i) {
        if (text[i] != ';')
            continue;
        CORE::STRING entry = text.Mid(start, i - start);
        start = i + 1;
        if (entry.IsEmpty())
            continue;
        const char last = entry[entry.Length() - 1];
        // Looking at the last character is sound because empty entries were skipped above.
        if (last != '/' && last != '\\' && last != ':')
            entry += "\\";
        folders.Add(CORE::NormalizePathLower(FromWin32Path(entry)));
    }
    return folders;
}

}  // namespace VFS
