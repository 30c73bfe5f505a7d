/*
 * Keeps the parsers in call order by moving nodes between the list in use and a free chain. Append
 * takes a free node, adding a block when there is none; Remove gives the node back and drops all
 * blocks once the count reaches 0. Nodes live inside their blocks, so no node pointer may be kept
 * across ReleaseBlocks.
 */
#include "console/window/application_parsers.h"

namespace APPLICATION_PARSERS {

void PARSER_LIST::AddBlock() {
    BLOCK* block = new BLOCK;
    block->link = blocks_;
    blocks_ = block;
    for (NODE& node : block->nodes) {
        // Pushing at the front makes the last node of the array the first one used. The eleventh
        // parser listed at once brings a second block.
        node.next = free_;
        free_ = &node;
    }
}

void PARSER_LIST::ReleaseBlocks() {
    while (blocks_ != nullptr) {
        BLOCK* next = blocks_->link;
        delete blocks_;
        blocks_ = next;
    }
    head_ = tail_ = free_ = nullptr;
    count_ = 0;
}

void PARSER_LIST::Append(WINDOWS_MESSAGE_PARSER* parser) {
    if (free_ == nullptr)
        AddBlock();
    NODE* node = free_;
    free_ = node->next;
    node->next = nullptr;
    node->previous = tail_;
    node->parser = parser;
    (tail_ != nullptr ? tail_->next : head_) = node;
    tail_ = node;
    ++count_;
}

bool PARSER_LIST::Remove(const WINDOWS_MESSAGE_PARSER* parser) {
    NODE* node = head_;
    while (node != nullptr && node->parser != parser) node = node->next;
    if (node == nullptr)
        return false;
    (node->previous != nullptr ? node->previous->next : head_) = node->next;
    (node->next != nullptr ? node->next->previous : tail_) = node->previous;
    // Reuses next as the free link, so both neighbours must be joined first.
    node->next = free_;
    free_ = node;
    if (--count_ == 0)
        ReleaseBlocks();
    return true;
}

bool PARSER_LIST::Contains(const WINDOWS_MESSAGE_PARSER* parser) const {
    for (const NODE* node = head_; node != nullptr; node = node->next)
        if (node->parser == parser)
            return true;
    return false;
}

int PARSER_LIST::BlockCount() const {
    int count = 0;
    for (const BLOCK* block = blocks_; block != nullptr; block = block->link) ++count;
    return count;
}

PARSER_LIST& Parsers() {
    static PARSER_LIST* list = new PARSER_LIST();
    return *list;
}

}  // namespace APPLICATION_PARSERS
