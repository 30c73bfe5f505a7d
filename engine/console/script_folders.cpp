#include "console/script_folders.h"

#include "core/path.h"

namespace CONSOLE {

namespace {

CORE::ARRAY<CORE::STRING>& FolderStack() {
    static CORE::ARRAY<CORE::STRING>* const stack = new CORE::ARRAY<CORE::STRING>();
    return *stack;
}

}  // namespace

CORE::ARRAY<CORE::STRING> GetScriptFolders() {
    CORE::ARRAY<CORE::STRING> folders;
    const CORE::ARRAY<CORE::STRING>& stack = FolderStack();
    if (!stack.IsEmpty() && !stack.Last().IsEmpty())
        folders.Add(stack.Last());
    folders.Add(CORE::STRING());
    folders.Add(CORE::STRING("newscripts\\"));
    folders.Add(CORE::STRING("scripts\\"));
    return folders;
}

void PushScriptFolder(const CORE::STRING& folder) {
    FolderStack().Add(CORE::NormalizePathLower(folder));
}

void PopScriptFolder() {
    CORE::ARRAY<CORE::STRING>& stack = FolderStack();
    if (!stack.IsEmpty())
        stack.Erase(stack.Count() - 1);
}

}  // namespace CONSOLE
