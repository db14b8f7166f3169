// CachedObjectStream<T>: a stream of objects with look-ahead and one bookmark.
//
// The parser reads through current()/advance(), looks ahead with peek(n) and
// backtracks over one declaration with setBookmark()/rewindToBookmark():
//
//   s.prime();                     // current() is the first object
//   s.setBookmark();
//   s.advance(); s.advance();      // read on
//   s.rewindToBookmark();          // current() is the first object again
//
// Objects come from Source::readObject(restart), Source being the class that
// derives from this one; it passes restart on to its source, which may then
// reuse the storage of objects handed out before. The call is bound at
// compile time rather than through a virtual function: the parser moves on
// by one object for every token of every file.
// restart is true only when no bookmark is set and the cursor moves past the
// last object read, so an object stays valid until the cursor leaves it while
// no bookmark is set, and the objects after a bookmark stay valid until the
// bookmark is cleared.
//
// Objects the cursor can no longer reach (no bookmark, cursor past them) are
// dropped from the cache, so memory follows the look-ahead, not the file.
#pragma once

#include "core/StreamException.h"

#include <cstddef>
#include <vector>

template <class T, class Source> class CachedObjectStream {
public:
    // Makes the first object current: the first one cached, else a new one.
    void prime() {
        if (count_ != 0) {
            cursor_ = 0;
            current_ = cache_[0];
            return;
        }
        append(readObject(true));
    }

    // The current object; nullptr once the stream is exhausted.
    T* current() const { return current_; }

    // Moves to the next object, reading one when the cache holds no more.
    // Throws StreamOverrunException when the stream is already exhausted.
    void advance() {
        // kNone + 1 wraps to 0, which the size test alone would let through.
        if (cursor_ != kNone && cursor_ + 1 < count_) {
            current_ = cache_[++cursor_];
            return;
        }
        advanceReading();
    }

    // The n-th object after the current one (n >= 1). Throws
    // StreamOverrunException when the stream ends first.
    T* peek(size_t n) {
        if (cursor_ != kNone && cursor_ + n < count_)
            return cache_[cursor_ + n];
        return peekReading(n);
    }

    void setBookmark() { bookmark_ = cursor_; }
    void clearBookmark() { bookmark_ = kNone; }
    bool hasBookmark() const { return bookmark_ != kNone; }
    // Returns to the bookmarked object and clears the bookmark.
    void rewindToBookmark() {
        if (bookmark_ == kNone)
            return;
        cursor_ = bookmark_;
        current_ = cache_[cursor_];
        bookmark_ = kNone;
    }

protected:
    ~CachedObjectStream() = default;

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // The next object, or nullptr when there is none. `restart` allows the
    // source to reuse storage of objects handed out before (see above).
    T* readObject(bool restart) { return static_cast<Source*>(this)->readObject(restart); }

    // The paths of advance() and peek() that read from the source, out of
    // line so that the cached paths inline into the parser.
    [[gnu::noinline]] void advanceReading() {
        if (cursor_ == kNone)
            throw StreamOverrunException();
        bool restart = bookmark_ == kNone;
        if (restart)
            count_ = 0; // nothing before the cursor can be reached again
        append(readObject(restart));
    }
    [[gnu::noinline]] T* peekReading(size_t n) {
        if (cursor_ == kNone)
            throw StreamOverrunException();
        while (cursor_ + n >= count_) {
            T* next = readObject(false);
            if (!next)
                throw StreamOverrunException();
            push(next);
        }
        return cache_[cursor_ + n];
    }

    void append(T* object) {
        if (!object) {
            current_ = nullptr;
            cursor_ = kNone;
            return;
        }
        push(object);
        cursor_ = count_ - 1;
        current_ = object;
    }
    void push(T* object) {
        if (count_ == cache_.size())
            grow();
        cache_[count_++] = object;
    }
    // Out of line, so that the per-object path stays small enough to inline.
    [[gnu::noinline]] void grow() { cache_.resize(cache_.size() * 2 + 16); }

    // Objects read and still reachable, in stream order: the first count_
    // slots. The vector only grows, so adding an object is a store.
    std::vector<T*> cache_;
    size_t count_ = 0;
    T* current_ = nullptr;
    size_t cursor_ = kNone;   // index of current_ in cache_, or kNone when exhausted
    size_t bookmark_ = kNone; // index in cache_, or kNone
};
