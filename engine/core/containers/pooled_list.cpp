#include "core/containers/pooled_list.h"

#include <cstring>
#include <new>

namespace CORE {

std::byte* BLOCK_LIST::AddBlock(void*& chain, int count, std::size_t size) {
    auto* block =
        static_cast<std::byte*>(::operator new(kHeaderSize + static_cast<std::size_t>(count) * size));
    *reinterpret_cast<void**>(block) = chain;
    chain = block;
    return block + kHeaderSize;
}

void FreeNodeChain(void* first) {
    while (first != nullptr) {
        void* next = *static_cast<void**>(first);
        ::operator delete(first);
        first = next;
    }
}

POOLED_LIST::POOLED_LIST(std::size_t nodeSize, int nodesPerChunk)
    : nodesPerChunk_(nodesPerChunk > 0 ? nodesPerChunk : 1), nodeSize_(nodeSize) {}

POOLED_LIST::POOLED_LIST(POOLED_LIST&& other) noexcept
    : head_(std::exchange(other.head_, nullptr)),
      tail_(std::exchange(other.tail_, nullptr)),
      count_(std::exchange(other.count_, 0)),
      freeNodes_(std::exchange(other.freeNodes_, nullptr)),
      chunks_(std::exchange(other.chunks_, nullptr)),
      nodesPerChunk_(other.nodesPerChunk_),
      nodeSize_(other.nodeSize_) {}

POOLED_LIST::~POOLED_LIST() {
    FreeNodeChain(chunks_);
}

void POOLED_LIST::SwapWith(POOLED_LIST& other) noexcept {
    std::swap(head_, other.head_);
    std::swap(tail_, other.tail_);
    std::swap(count_, other.count_);
    std::swap(freeNodes_, other.freeNodes_);
    std::swap(chunks_, other.chunks_);
    std::swap(nodesPerChunk_, other.nodesPerChunk_);
    std::swap(nodeSize_, other.nodeSize_);
}

void POOLED_LIST::Init() {
    FreeNodeChain(chunks_);
    head_ = tail_ = freeNodes_ = nullptr;
    chunks_ = nullptr;
    count_ = 0;
    nodesPerChunk_ = 10;
}

int POOLED_LIST::ChunkCount() const {
    int n = 0;
    for (void* chunk = chunks_; chunk != nullptr; chunk = *static_cast<void**>(chunk)) {
        ++n;
    }
    return n;
}

POOLED_NODE* POOLED_LIST::AllocNode(POOLED_NODE* previous, POOLED_NODE* next) {
    if (freeNodes_ == nullptr) {
        // Push the new chunk's nodes so that its first node ends on top.
        std::byte* first = BLOCK_LIST::AddBlock(chunks_, nodesPerChunk_, nodeSize_);
        for (int i = nodesPerChunk_ - 1; i >= 0; --i) {
            auto* node = reinterpret_cast<POOLED_NODE*>(first + static_cast<std::size_t>(i) * nodeSize_);
            node->next = freeNodes_;
            freeNodes_ = node;
        }
    }
    POOLED_NODE* node = freeNodes_;
    freeNodes_ = node->next;
    node->previous = previous;
    node->next = next;
    std::memset(reinterpret_cast<std::byte*>(node) + sizeof(POOLED_NODE), 0, nodeSize_ - sizeof(POOLED_NODE));
    ++count_;
    return node;
}

POOLED_NODE* POOLED_LIST::LinkNewBefore(POOLED_NODE* position) {
    POOLED_NODE* previous = position != nullptr ? position->previous : tail_;
    POOLED_NODE* node = AllocNode(previous, position);
    (previous != nullptr ? previous->next : head_) = node;
    (position != nullptr ? position->previous : tail_) = node;
    return node;
}

void POOLED_LIST::Unlink(POOLED_NODE* node) {
    (node->previous != nullptr ? node->previous->next : head_) = node->next;
    (node->next != nullptr ? node->next->previous : tail_) = node->previous;
    node->next = node->previous = nullptr;
}

void POOLED_LIST::FreeNode(POOLED_NODE* node) {
    node->next = freeNodes_;
    freeNodes_ = node;
    if (--count_ == 0) {
        head_ = tail_ = freeNodes_ = nullptr;
        FreeNodeChain(std::exchange(chunks_, nullptr));
    }
}

}  // namespace CORE
