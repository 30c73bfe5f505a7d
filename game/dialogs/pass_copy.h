#pragma once

// A copy of a list of pointers taken for one pass over it. Handlers run by
// the pass may change the list, so the pass walks the copy; the copy lives in
// a buffer that later passes reuse, so a frame's passes cost no heap once the
// buffers have grown. A pass started while another runs (a handler running
// the toolkit again) takes a buffer of its own.
//
//     const PASS_COPY<CONTROL> list(controls);
//     for (CONTROL* c : list) c->Process(flag);

#include "core/containers/array.h"

namespace UI {

struct PASS_BUFFER;

class PASS_COPY_BASE {
public:
    PASS_COPY_BASE(const PASS_COPY_BASE&) = delete;
    PASS_COPY_BASE& operator=(const PASS_COPY_BASE&) = delete;
    int Count() const { return count_; }

protected:
    // A buffer of count slots taken from the free ones (or made).
    explicit PASS_COPY_BASE(int count);
    // Gives the buffer back for the next pass.
    ~PASS_COPY_BASE();
    void** slots_ = nullptr;
    int count_ = 0;

private:
    PASS_BUFFER* buffer_ = nullptr;
};

template <class T>
class PASS_COPY : public PASS_COPY_BASE {
public:
    explicit PASS_COPY(const CORE::ARRAY<T*>& list) : PASS_COPY_BASE(list.Count()) {
        for (int i = 0; i < count_; ++i) slots_[i] = list[i];
    }
    T* operator[](int i) const { return static_cast<T*>(slots_[i]); }

    struct ITERATOR {
        void* const* at;
        T* operator*() const { return static_cast<T*>(*at); }
        ITERATOR& operator++() {
            ++at;
            return *this;
        }
        bool operator!=(const ITERATOR& other) const { return at != other.at; }
    };
    ITERATOR begin() const { return ITERATOR{slots_}; }
    ITERATOR end() const { return ITERATOR{slots_ + count_}; }
};

// Buffers made so far (tests: nested passes each hold one, none is made in
// steady state).
int PassBuffersMade();

}  // namespace UI
