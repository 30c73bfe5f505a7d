#pragma once

// Bottom-up merge sort of a null-terminated chain linked through `next`,
// shared by the list types. Nodes are taken off one at a time and merged into
// run bins like a binary counter (bin k holds a sorted run of 2^k nodes); at
// the end the bins are merged from the lowest to the highest. Stable: on ties
// the earlier node stays first.

namespace CORE::detail {

// Merges two sorted chains; `first` holds the earlier nodes.
template <class NODE, class LESS>
NODE* MergeChains(NODE* first, NODE* second, LESS& less) {
    NODE* head = nullptr;
    NODE** tail = &head;
    while (first != nullptr && second != nullptr) {
        if (less(second, first)) {
            *tail = second;
            second = second->next;
        } else {
            *tail = first;
            first = first->next;
        }
        tail = &(*tail)->next;
    }
    *tail = first != nullptr ? first : second;
    return head;
}

template <class NODE, class LESS>
NODE* MergeSortChain(NODE* chain, LESS& less) {
    constexpr int kBins = 32;
    NODE* bins[kBins] = {};
    while (chain != nullptr) {
        NODE* carry = chain;
        chain = chain->next;
        carry->next = nullptr;
        int k = 0;
        for (; k < kBins - 1 && bins[k] != nullptr; ++k) {
            carry = MergeChains(bins[k], carry, less);
            bins[k] = nullptr;
        }
        if (k == kBins - 1 && bins[k] != nullptr) {
            carry = MergeChains(bins[k], carry, less);
        }
        bins[k] = carry;
    }
    NODE* result = nullptr;
    for (NODE* bin : bins) {
        result = MergeChains(bin, result, less);  // lower bins hold later nodes
    }
    return result;
}

}  // namespace CORE::detail
