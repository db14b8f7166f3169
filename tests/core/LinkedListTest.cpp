/*
 * Tests LinkedList<int> and its enumerators with Google Test, checking contents both by forward
 * iteration and by walking Previous links back from Tail. Failure cases run as lambdas over shared
 * lists. Each compares the message of the exception caught as a chosen class, and the test then
 * confirms the list is unchanged. Other tests cover insertion at each position, removal at head,
 * tail and middle, indexed access and search, enumerator bounds, and clearing a million-node list.
 */
#include "core/LinkedList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Collects the items in forward order with Iterator, on which MoveNext is called before each
// Current, the first one included.
std::vector<int> items(const LinkedList<int>& list) {
    std::vector<int> out;
    for (Iterator<int> it(list); it.MoveNext();)
        out.push_back(it.Current());
    return out;
}

// Walking backwards from the tail must agree with walking forwards.
std::vector<int> itemsBackwards(const LinkedList<int>& list) {
    std::vector<int> out;
    for (auto* node = list.Tail(); node; node = node->Previous())
        out.insert(out.begin(), node->Item());
    return out;
}

// Runs call and returns the message of an exception caught as E. Any other exception yields
// "<other exception>" and a normal return yields "<no exception>", so a wrong class or a missing
// throw shows up as a mismatched string instead of escaping the test.
template <typename E> std::string messageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const E& e) {
        return std::string(e.GetMessage());
    } catch (...) {
        return "<other exception>";
    }
    return "<no exception>";
}

} // namespace

TEST(LinkedList, FailuresThrowTheNamedClassWithItsMessage) {
    LinkedList<int> empty;
    LinkedList<int> three;
    for (int i : {10, 20, 30})
        three.Add(i);
    struct Case {
        std::function<void()> call;
        std::function<std::string(const std::function<void()>&)> catchAs;
        std::string message;
    };
    // Some rows catch as ArgumentException or BaseException instead of the class named in other
    // rows, and pass only if the thrown object can be caught as that class. Insert beyond Count
    // reports InternalGet's index check, while a negative index is refused with Insert's own
    // message.
    const Case cases[] = {
        {[&] { empty.Get(0); }, messageOf<InvalidOperationException>,
         "LinkedList::InternalGet - LinkedList empty."},
        {[&] { empty.Set(0, 1); }, messageOf<InvalidOperationException>,
         "LinkedList::InternalGet - LinkedList empty."},
        {[&] { empty.RemoveAt(0); }, messageOf<ArgumentOutOfRangeException>,
         "LinkedList::RemoveAt - index: 0 out of range."},
        {[&] { three.RemoveAt(-1); }, messageOf<ArgumentOutOfRangeException>,
         "LinkedList::RemoveAt - index: -1 out of range."},
        {[&] { three.RemoveAt(3); }, messageOf<ArgumentException>,
         "LinkedList::RemoveAt - index: 3 out of range."},
        {[&] { three.Get(3); }, messageOf<ArgumentOutOfRangeException>,
         "LinkedList::InternalGet - index: 3 out of range."},
        {[&] { three.Get(-2); }, messageOf<BaseException>,
         "LinkedList::InternalGet - index: -2 out of range."},
        {[&] { three.Insert(-1, 5); }, messageOf<ArgumentOutOfRangeException>,
         "LinkedList::Insert - index less than zero."},
        {[&] { three.Insert(4, 5); }, messageOf<ArgumentOutOfRangeException>,
         "LinkedList::InternalGet - index: 4 out of range."},
        {[&] { three.Remove(99); }, messageOf<ArgumentException>,
         "LinkedList::Remove - Item not found."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.catchAs(c.call), c.message);
    EXPECT_EQ(items(three), (std::vector<int>{10, 20, 30})); // failures change nothing
}

TEST(LinkedList, InsertAtEveryPlaceKeepsBothDirectionsLinked) {
    LinkedList<int> list;
    EXPECT_EQ(list.Insert(0, 2)->Item(), 2); // into the empty list
    list.Insert(0, 1);                       // new head
    list.Insert(2, 4);                       // Insert(count) appends
    list.Insert(2, 3);                       // in the middle, before the old index 2
    EXPECT_EQ(list.Add(5), 4);               // Add answers the new item's index
    // The steps above build [2], then [1,2], [1,2,4] and [1,2,3,4], and Add makes five items.
    EXPECT_EQ(items(list), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(itemsBackwards(list), items(list));
    EXPECT_EQ(list.Count(), 5);
}

TEST(LinkedList, RemovingHeadTailAndMiddle) {
    LinkedList<int> list;
    for (int i : {1, 2, 3, 2, 5, 6})
        list.Add(i);
    list.Remove(2); // the first match only
    EXPECT_EQ(items(list), (std::vector<int>{1, 3, 2, 5, 6}));
    // From [1,3,2,5,6], these remove the head to give [3,2,5,6], then the tail at index 3 to give
    // [3,2,5], then index 1 to give [3,5].
    list.RemoveAt(0);
    list.RemoveAt(list.Count() - 1);
    list.RemoveAt(1);
    EXPECT_EQ(items(list), (std::vector<int>{3, 5}));
    EXPECT_EQ(itemsBackwards(list), items(list));
    list.Remove(3);
    list.Remove(5);
    EXPECT_EQ(list.Count(), 0);
    // Emptying the list through Remove must null both Head and Tail, not only bring the count to
    // zero.
    EXPECT_EQ(list.Head(), nullptr);
    EXPECT_EQ(list.Tail(), nullptr);
    list.Add(7); // the emptied list is usable again
    EXPECT_EQ(items(list), (std::vector<int>{7}));
}

TEST(LinkedList, GetSetAndSearchFromBothEnds) {
    LinkedList<int> list;
    for (int i = 0; i < 9; ++i)
        list.Add(i * 10);
    for (int i = 0; i < 9; ++i) // the first half walks from the head, the rest from the tail
        EXPECT_EQ(list.Get(i), i * 10);
    list.Set(7, 700);
    EXPECT_EQ(list.IndexOf(700), 7);
    // 70 is gone because Set overwrote it, so IndexOf reports -1 for a missing item.
    EXPECT_EQ(list.IndexOf(70), -1);
    EXPECT_TRUE(list.Contains(0));
    EXPECT_FALSE(list.Contains(1));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(items(list).empty());
}

TEST(LinkedList, EnumeratorCurrentOutsideTheItemsThrows) {
    const std::string message = "LinkedListEnumerator::Current - invalid enumerator position.";
    LinkedList<int> empty;
    LinkedListEnumerator<int> onEmpty(empty);
    EXPECT_FALSE(onEmpty.MoveNext());
    EXPECT_EQ(messageOf<InvalidOperationException>([&] { onEmpty.Current(); }), message);

    LinkedList<int> list;
    list.Add(1);
    list.Add(2);
    LinkedListEnumerator<int> e(list);
    // Current throws both before the first MoveNext and after MoveNext has returned false; Reset
    // moves the enumerator back to before the first item.
    EXPECT_EQ(messageOf<InvalidOperationException>([&] { e.Current(); }), message);
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.CurrentNode()->Item(), 1);
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 2);
    EXPECT_FALSE(e.MoveNext());
    EXPECT_EQ(messageOf<InvalidOperationException>([&] { e.Current(); }), message);
    EXPECT_EQ(messageOf<InvalidOperationException>([&] { e.CurrentNode(); }), message);
    e.Reset();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 1);
}

TEST(LinkedList, ClearsLongListsWithoutDeepRecursion) {
    LinkedList<int> list;
    // A million nodes makes any per-node recursion in Clear deep enough to risk the stack; Get of
    // the last index has to reach the far end.
    for (int i = 0; i < 1'000'000; ++i)
        list.Add(i);
    EXPECT_EQ(list.Get(999'999), 999'999);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}
