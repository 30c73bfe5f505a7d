#pragma once

// Sorting of arrays of pointers (the start-up level lists, for one). Not
// stable. SortPointers quicksorts ranges of more than 15 elements (middle
// element as pivot, recursing into the smaller part) and leaves short runs
// unsorted; InsertionSortPointers then finishes them with one insertion-sort
// pass over the whole array. less(a, b): a goes before b.

#include <utility>

namespace CORE {

template <class T, class LESS>
void SortPointers(T** first, T** last, LESS less) {
    while (last - first > 15) {
        std::swap(*first, first[(last - first) / 2]);
        T* const pivot = *first;
        T** i = first;
        T** j = last;
        for (;;) {
            do {
                ++i;
            } while (i < last && less(*i, pivot));
            do {
                --j;
            } while (less(pivot, *j));
            if (i >= j) {
                break;
            }
            std::swap(*i, *j);
        }
        std::swap(*first, *j);
        // [first, j) holds nothing above the pivot, (j, last) nothing below it.
        if (j - first < last - j - 1) {
            SortPointers(first, j, less);
            first = j + 1;
        } else {
            SortPointers(j + 1, last, less);
            last = j;
        }
    }
}

template <class T, class LESS>
void InsertionSortPointers(T** first, T** last, LESS less) {
    if (first == last) {
        return;
    }
    for (T** p = first + 1; p != last; ++p) {
        T* value = *p;
        T** hole = p;
        for (; hole != first && less(value, hole[-1]); --hole) {
            *hole = hole[-1];
        }
        *hole = value;
    }
}

}  // namespace CORE
