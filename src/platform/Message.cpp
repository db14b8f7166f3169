/*
 * Moves transfer the carried object and its type to the target and leave the source with an empty,
 * non-deleting parameter, so only one message ever frees the object. The queue mark moves with the
 * message.
 */
#include "platform/Message.h"

#include <utility>

namespace platform {

Message::Message(Message&& other) noexcept
    : id_(other.id_), wParam_(other.wParam_), lParam_(other.lParam_),
      param_(std::move(other.param_)), type_(std::exchange(other.type_, nullptr)),
      mark_(std::move(other.mark_)) {
    other.param_ = Owned(nullptr, &noDelete);
}

Message& Message::operator=(Message&& other) noexcept {
    if (this != &other) {
        // The message being overwritten leaves the queue here, so its own mark is cleared before
        // it takes the source's.
        leaveQueue();
        id_ = other.id_;
        wParam_ = other.wParam_;
        lParam_ = other.lParam_;
        param_ = std::move(other.param_);
        other.param_ = Owned(nullptr, &noDelete);
        type_ = std::exchange(other.type_, nullptr);
        mark_ = std::move(other.mark_);
    }
    return *this;
}

Message::~Message() {
    leaveQueue();
}

void Message::leaveQueue() {
    if (mark_) {
        mark_->store(false, std::memory_order_release);
        mark_.reset();
    }
}

} // namespace platform
