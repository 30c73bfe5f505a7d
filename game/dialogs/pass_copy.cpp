#include "dialogs/pass_copy.h"

#include <memory>
#include <vector>

namespace UI {

struct PASS_BUFFER {
    std::vector<void*> slots;
};

namespace {

struct PASS_BUFFERS {
    // The buffers no pass holds now; a pass takes the last one.
    std::vector<std::unique_ptr<PASS_BUFFER>> free;
    int made = 0;
};

PASS_BUFFERS& Buffers() {
    static PASS_BUFFERS buffers;
    return buffers;
}

}  // namespace

PASS_COPY_BASE::PASS_COPY_BASE(int count) : count_(count) {
    PASS_BUFFERS& buffers = Buffers();
    if (buffers.free.empty()) {
        buffer_ = new PASS_BUFFER;
        ++buffers.made;
        // Room for it on its way back, so that giving it back never allocates.
        buffers.free.reserve(static_cast<std::size_t>(buffers.made));
    } else {
        buffer_ = buffers.free.back().release();
        buffers.free.pop_back();
    }
    buffer_->slots.resize(static_cast<std::size_t>(count));
    slots_ = buffer_->slots.data();
}

PASS_COPY_BASE::~PASS_COPY_BASE() {
    Buffers().free.emplace_back(buffer_);
}

int PassBuffersMade() {
    return Buffers().made;
}

}  // namespace UI
