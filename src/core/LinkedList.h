// LinkedList: a doubly linked list behind small collection interfaces.
//
//   IEnumerable<T>   GetEnumerator()
//   IEnumerator<T>   MoveNext(), Reset(), Current()
//   IList<T>         Add, Insert, Remove, RemoveAt, Clear, Contains, IndexOf,
//                    InternalGet, Get, Set, Count
//
// The list owns its nodes, never the items: a list of pointers leaves the
// pointed-to objects alone. Failures throw the BaseException family with fixed
// messages that name the operation, e.g.
//
//   LinkedList<int> list;
//   list.Get(0);   // InvalidOperationException "LinkedList::InternalGet - LinkedList empty."
//
// Iterator<T> is the value wrapper used to walk any IEnumerable:
//
//   for (Iterator<int> it(list); it.MoveNext();)
//       use(it.Current());
#pragma once

#include "core/BaseException.h"

#include <memory>

template <typename T> class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
    virtual void Reset() = 0;
    virtual const T& Current() const = 0;
};

template <typename T> class IEnumerable {
public:
    virtual ~IEnumerable() = default;
    virtual std::unique_ptr<IEnumerator<T>> GetEnumerator() const = 0;
};

template <typename T> class LinkedListNode {
public:
    explicit LinkedListNode(const T& item) : item_(item) {}
    const T& Item() const { return item_; }
    T& Item() { return item_; }
    LinkedListNode* Previous() const { return previous_; }
    LinkedListNode* Next() const { return next_.get(); }

private:
    template <typename> friend class LinkedList;
    T item_;
    LinkedListNode* previous_ = nullptr;
    std::unique_ptr<LinkedListNode> next_; // each node owns its successor
};

template <typename T> class IList : public IEnumerable<T> {
public:
    using Node = LinkedListNode<T>;
    virtual int Add(const T& item) = 0;
    virtual Node* Insert(int index, const T& item) = 0;
    virtual void Remove(const T& item) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const T& item) const = 0;
    virtual int IndexOf(const T& item) const = 0;
    virtual Node* InternalGet(int index) const = 0;
    virtual const T& Get(int index) const = 0;
    virtual void Set(int index, const T& item) = 0;
    virtual int Count() const = 0;
};

template <typename T> class LinkedList : public IList<T> {
public:
    using Node = LinkedListNode<T>;

    LinkedList() = default;
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;
    ~LinkedList() override { Clear(); }

    std::unique_ptr<IEnumerator<T>> GetEnumerator() const override;

    // Returns the index of the new item.
    int Add(const T& item) override {
        int index = count_;
        linkBefore(nullptr, std::make_unique<Node>(item));
        return index;
    }

    Node* Insert(int index, const T& item) override {
        if (index < 0)
            throw ArgumentOutOfRangeException("LinkedList::Insert - index less than zero.");
        Node* before = nullptr; // null appends
        if (index == 0)
            before = head_.get();
        else if (index != count_)
            before = InternalGet(index);
        return linkBefore(before, std::make_unique<Node>(item));
    }

    void Remove(const T& item) override {
        for (Node* node = head_.get(); node; node = node->Next())
            if (node->item_ == item) {
                unlink(node);
                return;
            }
        throw ArgumentException("LinkedList::Remove - Item not found.");
    }

    void RemoveAt(int index) override {
        if (index < 0 || index >= count_)
            throw ArgumentOutOfRangeException(TextBuffer("LinkedList::RemoveAt - index: ")
                                                  .appendInt(index)
                                                  .append(" out of range."));
        unlink(InternalGet(index));
    }

    void Clear() override {
        // Iteratively, so that a long chain of owning links does not recurse.
        while (head_) {
            std::unique_ptr<Node> next = std::move(head_->next_);
            head_ = std::move(next);
        }
        tail_ = nullptr;
        count_ = 0;
    }

    bool Contains(const T& item) const override { return IndexOf(item) != -1; }

    int IndexOf(const T& item) const override {
        int index = 0;
        for (const Node* node = head_.get(); node; node = node->Next(), ++index)
            if (node->item_ == item)
                return index;
        return -1;
    }

    Node* InternalGet(int index) const override {
        if (count_ == 0)
            throw InvalidOperationException("LinkedList::InternalGet - LinkedList empty.");
        if (index < 0 || index >= count_)
            throw ArgumentOutOfRangeException(TextBuffer("LinkedList::InternalGet - index: ")
                                                  .appendInt(index)
                                                  .append(" out of range."));
        if (index < count_ / 2) {
            Node* node = head_.get();
            for (int i = 0; i < index; ++i)
                node = node->Next();
            return node;
        }
        Node* node = tail_;
        for (int i = count_ - 1; i > index; --i)
            node = node->previous_;
        return node;
    }

    const T& Get(int index) const override { return InternalGet(index)->item_; }
    void Set(int index, const T& item) override { InternalGet(index)->item_ = item; }
    int Count() const override { return count_; }

    Node* Head() const { return head_.get(); }
    Node* Tail() const { return tail_; }

private:
    // Links `node` in front of `before` (at the tail when `before` is null).
    Node* linkBefore(Node* before, std::unique_ptr<Node> node) {
        Node* added = node.get();
        std::unique_ptr<Node>& slot = before ? owningLink(before) : tailLink();
        node->previous_ = before ? before->previous_ : tail_;
        node->next_ = std::move(slot);
        slot = std::move(node);
        if (added->next_)
            added->next_->previous_ = added;
        else
            tail_ = added;
        ++count_;
        return added;
    }

    void unlink(Node* node) {
        std::unique_ptr<Node>& slot = owningLink(node);
        std::unique_ptr<Node> removed = std::move(slot);
        slot = std::move(removed->next_);
        if (slot)
            slot->previous_ = removed->previous_;
        else
            tail_ = removed->previous_;
        --count_;
    }

    // The link that owns `node`: its predecessor's next, or the head.
    std::unique_ptr<Node>& owningLink(Node* node) {
        return node->previous_ ? node->previous_->next_ : head_;
    }
    std::unique_ptr<Node>& tailLink() { return tail_ ? tail_->next_ : head_; }

    std::unique_ptr<Node> head_;
    Node* tail_ = nullptr;
    int count_ = 0;
};

template <typename T> class LinkedListEnumerator : public IEnumerator<T> {
public:
    using Node = LinkedListNode<T>;
    explicit LinkedListEnumerator(const LinkedList<T>& list) : list_(list) {}

    bool MoveNext() override {
        // An empty list has head and tail null, so this also ends it at once.
        if (current_ == list_.Tail()) {
            pastEnd_ = true;
            return false;
        }
        current_ = current_ ? current_->Next() : list_.Head();
        return current_ != nullptr;
    }
    void Reset() override {
        current_ = nullptr;
        pastEnd_ = false;
    }
    const T& Current() const override { return CurrentNode()->Item(); }
    Node* CurrentNode() const {
        if (!current_ || pastEnd_)
            throw InvalidOperationException(
                "LinkedListEnumerator::Current - invalid enumerator position.");
        return current_;
    }

private:
    const LinkedList<T>& list_;
    Node* current_ = nullptr; // null before the first MoveNext
    bool pastEnd_ = false;
};

template <typename T> std::unique_ptr<IEnumerator<T>> LinkedList<T>::GetEnumerator() const {
    return std::make_unique<LinkedListEnumerator<T>>(*this);
}

template <typename T> class Iterator {
public:
    explicit Iterator(const IEnumerable<T>& source) : enumerator_(source.GetEnumerator()) {}
    bool MoveNext() { return enumerator_->MoveNext(); }
    void Reset() { enumerator_->Reset(); }
    const T& Current() const { return enumerator_->Current(); }

private:
    std::unique_ptr<IEnumerator<T>> enumerator_;
};
