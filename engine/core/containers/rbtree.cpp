/*
 * Keeps nodes in comparison order in a balanced tree, together with subtree sizes for access by
 * index and a doubly linked in-order chain for walks and neighbours. Insertion counts the new node
 * in its ancestors, hangs it as a red leaf through Attach and lets InsertFixup repair the colours;
 * removal splices a node out, repairs the colours and mends the chain last. Rotations leave order
 * and chain alone but rebuild sizes from the children, so sizes must be right before a fixup
 * starts.
 */
#include "core/containers/rbtree.h"

namespace CORE {

namespace {

// The sentinel shared by all trees: black, size 0. Its parent is written
// during removal (it stands for a removed leaf's place), never read elsewhere.
constinit TREE_NODE nilNode;
// Constant initialisation lets trees built during static start-up use the sentinel. Its own left
// and right stay null, so descents must stop at nil.
TREE_NODE* const nil = &nilNode;

TREE_NODE*& Child(TREE_NODE* node, bool right) {
    return right ? node->right : node->left;
}

void RecountSize(TREE_NODE* node) {
    node->size = node->left->size + node->right->size + 1;
}

void ClearLinks(TREE_NODE* node) {
    node->parent = node->left = node->right = node->previous = node->next = nullptr;
    node->size = 0;
    node->red = false;
}

}  // namespace

TREE_NODE* TREE_BASE::Sentinel() {
    return nil;
}

TREE_BASE::TREE_BASE() : root_(nil) {}

TREE_BASE::~TREE_BASE() {
    UnlinkAll(false);
}

void TREE_BASE::Clear() {
    UnlinkAll(true);
}

// Empties the tree first, then saves each next link before ClearLinks wipes it and FreeNode
// possibly deletes the node.
void TREE_BASE::UnlinkAll(bool free) {
    TREE_NODE* node = first_;
    first_ = last_ = nullptr;
    root_ = nil;
    while (node != nullptr) {
        TREE_NODE* next = node->next;
        ClearLinks(node);
        if (free) {
            FreeNode(node);
        }
        node = next;
    }
}

// Hangs node under parent (nil: as the root) on the given side, threads it in
// next to its parent and makes it a red leaf. Sizes are the caller's.
void TREE_BASE::Attach(TREE_NODE* parent, TREE_NODE* node, bool asRight) {
    node->parent = parent;
    node->left = node->right = nil;
    node->red = true;
    node->size = 1;
    if (parent == nil) {
        root_ = node;
        node->previous = node->next = nullptr;
        first_ = last_ = node;
        return;
    }
    Child(parent, asRight) = node;
    if (asRight) {  // the parent's successor
        node->previous = parent;
        node->next = parent->next;
        (parent->next != nullptr ? parent->next->previous : last_) = node;
        parent->next = node;
    } else {  // the parent's predecessor
        node->next = parent;
        node->previous = parent->previous;
        (parent->previous != nullptr ? parent->previous->next : first_) = node;
        parent->previous = node;
    }
}

TREE_NODE* TREE_BASE::Insert(TREE_NODE* node) {
    TREE_NODE* parent = nil;
    bool right = false;
    for (TREE_NODE* x = root_; x != nil; x = Child(x, right)) {
        // Each node passed on the way down becomes an ancestor of the new one.
        ++x->size;
        parent = x;
        // Equal nodes go right: a second 20 put into 10, 20, 30 lands between 20 and 30.
        right = !NodeLessNode(node, x);
    }
    Attach(parent, node, right);
    InsertFixup(node);
    return node;
}

TREE_NODE* TREE_BASE::InsertBefore(TREE_NODE* position, TREE_NODE* node) {
    if (position == nullptr) {
        if (last_ == nullptr) {
            Attach(nil, node, false);
        } else {
            Attach(last_, node, true);
        }
    } else if (position->left == nil) {
        Attach(position, node, false);
    } else {
        Attach(position->previous, node, true);  // the predecessor has no right child
    }
    // Attach set only the node's own size; the ancestors must be counted before InsertFixup
    // rotates.
    for (TREE_NODE* p = node->parent; p != nil; p = p->parent) {
        ++p->size;
    }
    InsertFixup(node);
    return node;
}

TREE_NODE* TREE_BASE::InsertAfter(TREE_NODE* position, TREE_NODE* node) {
    return InsertBefore(position != nullptr ? position->next : first_, node);
}

void TREE_BASE::RotateLeft(TREE_NODE* x) {
    TREE_NODE* y = x->right;
    x->right = y->left;
    if (y->left != nil) {
        y->left->parent = x;
    }
    // Needs x's old parent, so it runs before x->parent changes.
    Transplant(x, y);
    y->left = x;
    x->parent = y;
    // y now roots the same nodes, so it takes x's old total before x is recounted. If x has size
    // 5, its left child size 1 and y's children size 1 each, y becomes 5 and x becomes 3.
    y->size = x->size;
    RecountSize(x);
}

void TREE_BASE::RotateRight(TREE_NODE* x) {
    TREE_NODE* y = x->left;
    x->left = y->right;
    if (y->right != nil) {
        y->right->parent = x;
    }
    Transplant(x, y);
    y->right = x;
    x->parent = y;
    y->size = x->size;
    RecountSize(x);
}

// Puts `to` where `from` hangs from its parent.
void TREE_BASE::Transplant(TREE_NODE* from, TREE_NODE* to) {
    TREE_NODE* parent = from->parent;
    if (parent == nil) {
        root_ = to;
    } else if (from == parent->left) {
        parent->left = to;
    } else {
        parent->right = to;
    }
    // Written even when `to` is the sentinel, because RemoveFixup climbs from there.
    to->parent = parent;
}

// The only rule that can be broken here is a red node under a red parent. A red parent is not the
// root, so grand is a real node, and the black sentinel above the root ends the loop.
void TREE_BASE::InsertFixup(TREE_NODE* node) {
    while (node->parent->red) {
        TREE_NODE* parent = node->parent;
        TREE_NODE* grand = parent->parent;
        const bool parentIsLeft = parent == grand->left;
        TREE_NODE* uncle = Child(grand, parentIsLeft);
        if (uncle->red) {
            parent->red = uncle->red = false;
            grand->red = true;
            // Black counts are unchanged, but the now red grand may clash with its own parent, so
            // the check resumes two levels up.
            node = grand;
            continue;
        }
        if (node == Child(parent, parentIsLeft)) {  // inner grandchild: make it outer
            node = parent;
            Rotate(node, parentIsLeft);
            parent = node->parent;
        }
        parent->red = false;
        grand->red = true;
        // The black parent takes grand's place, which ends the loop.
        Rotate(grand, !parentIsLeft);
    }
    root_->red = false;
}

TREE_NODE* TREE_BASE::Remove(TREE_NODE* node) {
    TREE_NODE* const predecessor = node->previous;
    // The node that leaves its place: node itself, or with two children its
    // red predecessor, else its successor, which then takes node's place.
    TREE_NODE* spliced = node;
    bool fromRight = node->left == nil;  // side of spliced's remaining child
    if (node->left != nil && node->right != nil) {
        // A red predecessor has no right child, and equal black counts rule out a lone left one,
        // so it is a leaf and needs no fixup.
        const bool usePredecessor = node->previous->red;
        spliced = usePredecessor ? node->previous : node->next;
        fromRight = !usePredecessor;
    }
    // When a neighbour is spliced, node is among these ancestors, so its size is already reduced
    // when spliced copies it below.
    for (TREE_NODE* p = spliced->parent; p != nil; p = p->parent) {
        --p->size;
    }
    const bool splicedWasRed = spliced->red;
    TREE_NODE* x = Child(spliced, fromRight);
    if (spliced == node) {
        Transplant(node, x);
    } else {
        // spliced has no child on the side towards node.
        if (spliced->parent == node) {
            // x already hangs from spliced, but the sentinel's parent still has to be set for
            // RemoveFixup.
            x->parent = spliced;
        } else {
            Transplant(spliced, x);
            Child(spliced, fromRight) = Child(node, fromRight);
            Child(spliced, fromRight)->parent = spliced;
        }
        Transplant(node, spliced);
        Child(spliced, !fromRight) = Child(node, !fromRight);
        Child(spliced, !fromRight)->parent = spliced;
        spliced->red = node->red;
        spliced->size = node->size;
    }
    if (!splicedWasRed) {
        RemoveFixup(x);
    }
    nil->parent = nullptr;

    (node->previous != nullptr ? node->previous->next : first_) = node->next;
    (node->next != nullptr ? node->next->previous : last_) = node->previous;
    ClearLinks(node);
    FreeNode(node);
    return predecessor;
}

// Paths through x are one black node short. The sibling is therefore a real node, even when x is
// the sentinel.
void TREE_BASE::RemoveFixup(TREE_NODE* x) {
    while (x != root_ && !x->red) {
        TREE_NODE* parent = x->parent;
        const bool isLeft = x == parent->left;
        TREE_NODE* sibling = Child(parent, isLeft);
        // Rotating a red sibling up gives x a black sibling, which the cases below rely on.
        if (sibling->red) {
            sibling->red = false;
            parent->red = true;
            Rotate(parent, isLeft);
            sibling = Child(parent, isLeft);
        }
        TREE_NODE* nearNephew = Child(sibling, !isLeft);
        TREE_NODE* farNephew = Child(sibling, isLeft);
        if (!nearNephew->red && !farNephew->red) {
            sibling->red = true;
            // The sibling's side is now equally short, so the shortage moves up; a red parent ends
            // the loop and is blackened after it.
            x = parent;
            continue;
        }
        // Only the near nephew is red: rotate it into the sibling's place so that the far nephew
        // is red.
        if (!farNephew->red) {
            nearNephew->red = false;
            sibling->red = true;
            Rotate(sibling, !isLeft);
            sibling = Child(parent, isLeft);
        }
        sibling->red = parent->red;
        parent->red = false;
        Child(sibling, isLeft)->red = false;
        Rotate(parent, isLeft);
        // The last rotation supplied the missing black, so this just ends the loop.
        x = root_;
    }
    x->red = false;
}

// Remembers the last node not less than key while narrowing to the left, which yields the first of
// several equals. With 10, 20, 20, 30, key 20 gives the first 20 and true; key 25 gives 30 and
// false.
bool TREE_BASE::Find(const void* key, TREE_NODE*& out) const {
    TREE_NODE* found = nullptr;
    for (TREE_NODE* x = root_; x != nil;) {
        if (NodeLessKey(x, key)) {
            x = x->right;
        } else {
            found = x;
            x = x->left;
        }
    }
    out = found;
    return found != nullptr && !KeyLessNode(key, found);
}

TREE_NODE* TREE_BASE::FindExact(const void* key) const {
    TREE_NODE* node = nullptr;
    return Find(key, node) ? node : nullptr;
}

TREE_NODE* TREE_BASE::At(int index) const {
    TREE_NODE* x = root_;
    while (x != nil) {
        const int leftSize = x->left->size;
        if (index < leftSize) {
            x = x->left;
        } else if (index == leftSize) {
            return x;
        } else {
            // Skips the left subtree and x: with 3 nodes on the left, index 5 becomes index 1 on
            // the right. Indexes out of range run into nil.
            index -= leftSize + 1;
            x = x->right;
        }
    }
    return nullptr;
}

// Climbs to the root, adding each parent and its left subtree whenever the path comes up from the
// right. The node must be in a tree.
int TREE_BASE::IndexOf(const TREE_NODE* node) {
    int index = node->left->size;
    for (const TREE_NODE* y = node; y->parent != nil; y = y->parent) {
        if (y == y->parent->right) {
            index += y->parent->left->size + 1;
        }
    }
    return index;
}

}  // namespace CORE
