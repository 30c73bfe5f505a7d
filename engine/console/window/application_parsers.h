#pragma once

// The list of window-message parsers behind APPLICATION::RegisterParser: a
// doubly linked list in registration order whose nodes come ten to a block
// from a free chain; when the last parser leaves, every block is released.

#include <cstddef>
#include <vector>

class WINDOWS_MESSAGE_PARSER;

namespace APPLICATION_PARSERS {

class PARSER_LIST {
public:
    static constexpr int kNodesPerBlock = 10;

    PARSER_LIST() = default;
    PARSER_LIST(const PARSER_LIST&) = delete;
    PARSER_LIST& operator=(const PARSER_LIST&) = delete;
    ~PARSER_LIST() { ReleaseBlocks(); }

    void Append(WINDOWS_MESSAGE_PARSER* parser);
    // Unlinks the first node holding the parser; false when there is none.
    bool Remove(const WINDOWS_MESSAGE_PARSER* parser);
    bool Contains(const WINDOWS_MESSAGE_PARSER* parser) const;
    int Count() const { return count_; }
    int BlockCount() const;

    // Calls visit(parser) head to tail over the parsers listed when the walk
    // began, skipping those unregistered meanwhile.
    template <class VISIT>
    void ForEach(VISIT visit) const;

private:
    struct NODE {
        NODE* next;
        NODE* previous;
        WINDOWS_MESSAGE_PARSER* parser;
    };
    struct BLOCK {
        BLOCK* link;
        NODE nodes[kNodesPerBlock];
    };

    void AddBlock();
    void ReleaseBlocks();

    NODE* head_ = nullptr;
    NODE* tail_ = nullptr;
    NODE* free_ = nullptr;
    BLOCK* blocks_ = nullptr;
    int count_ = 0;
};

template <class VISIT>
void PARSER_LIST::ForEach(VISIT visit) const {
    // A copy: a parser may unregister itself or another one while it runs.
    std::vector<WINDOWS_MESSAGE_PARSER*> snapshot;
    snapshot.reserve(static_cast<std::size_t>(count_));
    for (const NODE* node = head_; node != nullptr; node = node->next) snapshot.push_back(node->parser);
    for (WINDOWS_MESSAGE_PARSER* parser : snapshot)
        if (Contains(parser))
            visit(parser);
}

// The program's list, made on first use and never destroyed, so that static
// parsers may leave it from any destructor.
PARSER_LIST& Parsers();

}  // namespace APPLICATION_PARSERS
