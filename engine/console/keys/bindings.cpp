/*
 * Keeps the key bindings of all folders in one list and turns them back into console script. Bind
 * and Unbind touch just the current folder, while the folder-wide removals walk the whole list
 * through RemoveWhere. Edits to the list raise a shared changed flag that stays up until
 * SetBindingsChanged lowers it; switching folders leaves both the list and the flag alone.
 */
#include "console/keys/bindings.h"

#include "console/keys/key_names.h"
#include "console/language/command_language.h"
#include "console/language/text_builder.h"
#include "console/output/console_output.h"
#include "core/runtime/wakeup.h"
#include "core/text/text.h"

namespace CONSOLE {

namespace {

WAKEUP<BINDING_LIST, 0> g_bindings;
int g_bindingsChanged = 0;

// Lives apart from the list, so the folder can be chosen while no list exists.
CORE::STRING& CurrentFolder() {
    static CORE::STRING folder("game");
    return folder;
}

// The binding with exactly this code in the current folder, or null.
BINDING_LIST::NODE* FindInCurrentFolder(BINDING_LIST& list, int code) {
    const CORE::STRING& folder = CurrentFolder();
    for (BINDING_LIST::NODE* node = list.First(); node != nullptr; node = node->Next()) {
        if (node->value.key == code && node->value.folder == folder) {
            return node;
        }
    }
    return nullptr;
}

// Erases every binding the predicate accepts, in any folder, and raises the changed flag only if
// something was removed.
template <class PREDICATE>
void RemoveWhere(PREDICATE matches) {
    BINDING_LIST* list = g_bindings.Get();
    if (list == nullptr) {
        return;
    }
    for (BINDING_LIST::NODE* node = list->First(); node != nullptr;) {
        // Taken before the erase, because an erased node can no longer lead to its successor.
        BINDING_LIST::NODE* next = node->Next();
        if (matches(node->value)) {
            list->Erase(node);
            g_bindingsChanged = 1;
        }
        node = next;
    }
}

}  // namespace

BINDING_LIST* GetBindings() {
    return g_bindings.Get();
}

void SetBindFolder(const CORE::STRING& folder) {
    CurrentFolder() = folder;
}

CORE::STRING GetBindFolder() {
    return CurrentFolder();
}

void Bind(int code, const CORE::STRING& command) {
    BINDING_LIST* list = g_bindings.Get();
    if (code == -1 || list == nullptr) {
        return;
    }
    if (BINDING_LIST::NODE* node = FindInCurrentFolder(*list, code)) {
        // Only the command changes: the binding keeps its place in the list and its pressed mark,
        // so rebinding a key that is held down does not lose the pending release.
        node->value.command = command;
    } else {
        list->PushBack(KEYBINDING{code, command, 0, CurrentFolder()});
    }
    // Raised even when the new command equals the old one.
    g_bindingsChanged = 1;
}

void Unbind(int code) {
    BINDING_LIST* list = g_bindings.Get();
    if (code == -1 || list == nullptr) {
        return;
    }
    if (BINDING_LIST::NODE* node = FindInCurrentFolder(*list, code)) {
        list->Erase(node);
        g_bindingsChanged = 1;
    }
}

void UnbindFolder(const CORE::STRING& mask) {
    if (mask == "*") {
        UnbindAll();
        return;
    }
    RemoveWhere([&](const KEYBINDING& b) { return CORE::MatchWildcardNoCase(mask, b.folder); });
}

void UnbindAll() {
    RemoveWhere([](const KEYBINDING&) { return true; });
}

int GetBindingsChanged() {
    return g_bindingsChanged;
}

void SetBindingsChanged(int changed) {
    g_bindingsChanged = changed;
}

CORE::STRING BindingScriptLine(const KEYBINDING& binding) {
    CORE::STRING key;
    if (!WritableKeyName(binding.key, key)) {
        CORE::STRING line;
        // The cast prints negative codes as plain hexadecimal: -2 becomes 0xFFFFFFFE.
        return line.Format("// key 0x%08X has no name: \"%s/0x%08X\" \"%s\"",
                           static_cast<unsigned>(binding.key), QuoteString(binding.folder).c_str(),
                           static_cast<unsigned>(binding.key), QuoteString(binding.command).c_str());
    }
    // Quoting each part lets the line survive being read back: folder game, key K and command say
    // "hi" give bind "game/K" "say \"hi\"".
    return "bind \"" + QuoteString(binding.folder) + "/" + QuoteString(key) + "\" \"" +
           QuoteString(binding.command) + "\"";
}

void AppendBindingScriptLines(CORE::STRING& out, const CORE::STRING& folderMask) {
    const BINDING_LIST* list = g_bindings.Get();
    if (list == nullptr) {
        return;
    }
    for (const BINDING_LIST::NODE* node = list->First(); node != nullptr; node = node->Next()) {
        const KEYBINDING& binding = node->value;
        if (!CORE::MatchWildcardNoCase(folderMask, binding.folder)) {
            continue;
        }
        CORE::STRING key;
        // The name is looked up here only to report the failure; the line is still appended below,
        // as a script comment that preserves the code and command.
        if (!WritableKeyName(binding.key, key)) {
            Printf("%s/0x%08X: binding not saved (no key name reads back as this key)",
                   binding.folder.c_str(), static_cast<unsigned>(binding.key));
        }
        AppendGrowing(out, BindingScriptLine(binding) + "\n");
    }
}

CORE::STRING BindingsScript(const CORE::STRING& folderMask) {
    // The quoted mask serves both the heading and the command; with line feeds escaped, it cannot
    // spill out of the heading comment.
    const CORE::STRING mask = QuoteString(folderMask);
    CORE::STRING script = "// Bindings in folder \"" + mask +
                          "\"\n// This file was generated automagically by \"savebindings\" console command\n"
                          "unbindfolder \"" +
                          mask + "\"\n";
    // The bind lines must follow unbindfolder, which would otherwise remove what they had just
    // made. Running the script thus replaces the matching folders' bindings instead of merging
    // into them. Without a list the script ends after unbindfolder.
    AppendBindingScriptLines(script, folderMask);
    return script;
}

}  // namespace CONSOLE
