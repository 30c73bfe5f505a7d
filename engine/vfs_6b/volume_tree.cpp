// The folder tree carried by the GSP nodes: parent, next sibling and first
// child links, folder creation and removal.

#include "core/base/fatal_error.h"
#include "core/containers/array.h"
#include "core/text/path.h"
#include "vfs/exceptions.h"
#include "vfs_6b/volume.h"
#include "vfs_6b/volume_exceptions.h"

namespace VFS6B {

namespace {

constexpr int REDIRECT_PARENT = -2;
constexpr int ROOT_FIRST_CHILD_SLOT = 1;

}  // namespace

int VOLUME::ResolveNode(int index) const {
    if (index >= 0 && index < GetNodeCount() && nodes_[index].parent == REDIRECT_PARENT)
        return -nodes_[index].record;
    return index;
}

VOLUME::GSP_NODE& VOLUME::Node(int index) {
    const int base = ResolveNode(index);
    if (base < 0 || base >= GetNodeCount())
        VFS::RaiseIOError("%s\\{GSP}: node %d out of range", GetName().c_str(), index);
    return nodes_[base];
}

const VOLUME::GSP_NODE& VOLUME::Node(int index) const {
    return const_cast<VOLUME*>(this)->Node(index);
}

VOLUME::NODE_LINKS VOLUME::GetNode(int index) const {
    if (index == ROOT_NODE)
        return NODE_LINKS{0, -1, -1, cached_[RECORD_ROOT].slot[ROOT_FIRST_CHILD_SLOT], DEFAULT_NODE_TIME};
    const GSP_NODE& node = Node(index);
    return NODE_LINKS{node.record, node.parent, node.next, node.firstChild, node.time};
}

void VOLUME::SetNode(int index, const NODE_LINKS& links) {
    if (index == ROOT_NODE) {
        MFT_RECORD& root = cached_[RECORD_ROOT];
        root.slot[ROOT_FIRST_CHILD_SLOT] = links.firstChild;
        root.MarkChanged();
        return;
    }
    GSP_NODE& node = Node(index);
    node.record = links.record;
    node.parent = links.parent;
    node.next = links.next;
    node.firstChild = links.firstChild;
    node.time = links.time;
    gspDirty_ = true;
}

VOLUME::UPGRADE_OPTION VOLUME::GetNodeOption(int index) const {
    return index == ROOT_NODE ? UPGRADE_FROM_VOLUME : Node(index).option;
}

void VOLUME::SetNodeOption(int index, UPGRADE_OPTION option) {
    if (index != ROOT_NODE)
        Node(index).option = option;
}

CORE::ARRAY<int> VOLUME::GetChildren(int folder) const {
    CORE::ARRAY<int> children;
    for (int child = GetNode(folder).firstChild; child != -1; child = Node(child).next) {
        if (static_cast<int>(children.Count()) >= GetNodeCount())
            RaiseVolumeSignature("%s\\{GSP}: broken folder tree", fileName_.c_str());
        children.Add(child);
    }
    return children;
}

void VOLUME::MakeFolderNode(int index) {
    // Upwards until the root or an existing folder: each new folder becomes
    // the first child of its parent.
    for (int n = ResolveNode(index); n != ROOT_NODE; n = ResolveNode(n)) {
        if (Node(n).record == FOLDER_RECORD)
            return;
        const int parent = InternString(CORE::GetPathFolderOfFolder(Node(n).text));
        NODE_LINKS parentLinks = GetNode(parent);
        GSP_NODE& node = Node(n);
        node.record = FOLDER_RECORD;
        node.parent = parent;
        node.next = parentLinks.firstChild;
        gspDirty_ = true;
        parentLinks.firstChild = n;
        parentLinks.time = DEFAULT_NODE_TIME;
        SetNode(parent, parentLinks);
        n = parent;
    }
}

void VOLUME::Unlink(int index, const NODE_LINKS& links) {
    NODE_LINKS parent = GetNode(links.parent);
    if (parent.firstChild == index) {
        parent.firstChild = links.next;
        SetNode(links.parent, parent);
        return;
    }
    int steps = 0;
    for (int child = parent.firstChild; child != -1; child = Node(child).next) {
        if (++steps > GetNodeCount())
            break;
        if (Node(child).next == index) {
            Node(child).next = links.next;
            gspDirty_ = true;
            return;
        }
    }
    RaiseVolumeSignature("%s\\{GSP}: broken folder tree at [%s]", fileName_.c_str(),
                         Node(index).text.c_str());
}

void VOLUME::RemoveNode(int index) {
    const int n = ResolveNode(index);
    const NODE_LINKS links = GetNode(n);
    const CORE::STRING& text = Node(n).text;
    if (links.record >= FIRST_FILE_RECORD) {
        MFT_RECORD record;
        ReadRecord(links.record, record);
        if (record.Type() != RECORD_FILE)
            VFS::RaiseIOError("%s: invalid record type (MFT record #%d, object name [%s], rt=%d)",
                              GetName().c_str(), links.record, text.c_str(), record.Type());
    } else if (links.record == FOLDER_RECORD && links.firstChild != -1) {
        CORE::FatalError(
            "%s: attempt to remove non-empty container [%s] in a non-consequential way.\n"
            "May be either programmer's error or internal VFS error\n",
            GetName().c_str(), text.c_str());
    }
    Unlink(n, links);
    SetNode(n, NODE_LINKS{});
    if (links.record >= FIRST_FILE_RECORD)
        FreeRecord(links.record);
}

const char* VOLUME::RemoveFile(const CORE::STRING& key, const CORE::STRING& displayPath) {
    const int n = FindString(key);
    if (n < 0)
        return "file not found";
    const NODE_LINKS links = GetNode(n);
    if (links.record == FOLDER_RECORD)
        VFS::RaiseIOError("Attempt to remove the folder as the file [%s] [%s]", key.c_str(),
                          displayPath.c_str());
    if (links.record < FIRST_FILE_RECORD)
        return "file not found";
    if (GetOpenFile(links.record))
        return "file is open - sharing violation";
    RemoveNode(n);
    return nullptr;
}

const char* VOLUME::RemoveFolder(const CORE::STRING& key, const CORE::STRING& displayPath) {
    const int n = FindString(key);
    if (n < 0)
        return "folder not found";
    const NODE_LINKS links = GetNode(n);
    if (links.record == 0)
        return "folder not found";
    if (links.record != FOLDER_RECORD)
        VFS::RaiseIOError("Attempt to remove non-folder as the folder [%s] [%s]", key.c_str(),
                          displayPath.c_str());
    if (links.firstChild != -1)
        return "folder is not empty - sharing violation";
    RemoveNode(n);
    return nullptr;
}

}  // namespace VFS6B
