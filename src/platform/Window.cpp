/*
 * The constructor gets the window's handle from its loop; the destructor detaches it unless the
 * loop was destroyed first and set loop_ to null.
 */
#include "platform/Window.h"

#include "platform/EventLoop.h"

namespace platform {

Window::Window(EventLoop& loop, StringX title)
    : loop_(&loop), handle_(0), title_(std::move(title)) {
    handle_ = loop.attachWindow(this);
}

Window::~Window() {
    if (loop_)
        loop_->detachWindow(this);
}

} // namespace platform
