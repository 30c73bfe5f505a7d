#include "qlnknet/session/input_queue.h"

namespace QLNK {

void INPUT_QUEUE::Make() {
    std::lock_guard<std::mutex> guard(mutex_);
    messages_.clear();
    made_ = true;
}

void INPUT_QUEUE::Free() {
    std::lock_guard<std::mutex> guard(mutex_);
    messages_.clear();
    made_ = false;
}

bool INPUT_QUEUE::Made() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return made_;
}

bool INPUT_QUEUE::Push(QUEUED_MESSAGE message) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (!made_ || static_cast<int>(messages_.size()) >= kMostMessages)
        return false;
    messages_.push_back(std::move(message));
    return true;
}

bool INPUT_QUEUE::Full() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return made_ && static_cast<int>(messages_.size()) >= kMostMessages;
}

bool INPUT_QUEUE::Pop(QUEUED_MESSAGE* message) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (messages_.empty())
        return false;
    *message = std::move(messages_.front());
    messages_.pop_front();
    return true;
}

int INPUT_QUEUE::Count() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return static_cast<int>(messages_.size());
}

}  // namespace QLNK
