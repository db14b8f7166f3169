// Message: what a window receives from its event loop.
//
// A message has a number and two parameters, as window messages always had:
// `wParam`, an unsigned integer, and `lParam`, a signed one. A message may also
// carry one heap object (`param`). Whoever holds the message owns that object:
// the sender hands it over with the message, and the receiver either takes it
// (`takeParam`) or lets it die with the message. A message that is never
// delivered (its window is destroyed first, the post fails, the loop ends) frees
// its object, so a posted heap parameter can never leak.
//
//   Message m(kUserMessage, 0, std::make_unique<StringX>("/src/"));
//   ...
//   std::unique_ptr<StringX> path = m.takeParam<StringX>();   // the receiver's now
//
// A sender that wants at most one of its messages waiting at a time gives it a
// queue mark: a flag the sender sets before posting, which is cleared as soon as
// the message leaves the queue (delivered or discarded). While the flag is set
// the sender knows its earlier message is still unread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <typeinfo>

namespace platform {

// Identifies a window across threads. 0 is no window; handles are never reused
// while the process lives (until the 32-bit counter wraps).
using WindowHandle = uint32_t;

// The timer tick; wParam holds the timer's identifier.
constexpr uint32_t kTimerMessage = 0x0113;
// The first number free for a program's own messages.
constexpr uint32_t kUserMessage = 0x0400;

class Message {
public:
    Message() = default;
    explicit Message(uint32_t id, uintptr_t wParam = 0, intptr_t lParam = 0)
        : id_(id), wParam_(wParam), lParam_(lParam) {}
    template <class T>
    Message(uint32_t id, uintptr_t wParam, std::unique_ptr<T> param) : id_(id), wParam_(wParam) {
        setParam(std::move(param));
    }
    Message(Message&& other) noexcept;
    Message& operator=(Message&& other) noexcept;
    ~Message();

    uint32_t id() const { return id_; }
    uintptr_t wParam() const { return wParam_; }
    intptr_t lParam() const { return lParam_; }

    template <class T> void setParam(std::unique_ptr<T> param) {
        param_ = Owned(param.release(), [](void* p) { delete static_cast<T*>(p); });
        type_ = param_ ? &typeid(T) : nullptr;
    }
    bool hasParam() const { return param_ != nullptr; }
    // The carried object when it is a T, else null; the message keeps it.
    template <class T> T* param() const {
        return hasParam() && *type_ == typeid(T) ? static_cast<T*>(param_.get()) : nullptr;
    }
    // Moves the carried object out when it is a T; else returns null and keeps it.
    template <class T> std::unique_ptr<T> takeParam() {
        T* p = param<T>();
        if (p) {
            (void)param_.release();
            param_ = Owned(nullptr, &noDelete);
            type_ = nullptr;
        }
        return std::unique_ptr<T>(p);
    }

    void setQueueMark(std::shared_ptr<std::atomic<bool>> mark) { mark_ = std::move(mark); }
    // Clears the queue mark; the event loop calls it when the message leaves its
    // queue. Also done by the destructor.
    void leaveQueue();

private:
    static void noDelete(void*) {}
    using Owned = std::unique_ptr<void, void (*)(void*)>;

    uint32_t id_ = 0;
    uintptr_t wParam_ = 0;
    intptr_t lParam_ = 0;
    Owned param_{nullptr, &noDelete};
    const std::type_info* type_ = nullptr;
    std::shared_ptr<std::atomic<bool>> mark_;
};

} // namespace platform
