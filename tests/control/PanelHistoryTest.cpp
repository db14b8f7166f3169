// The panel history: what is recorded, the limit, Back and Forward.
#include "control/PanelHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A history whose states carry the filters they were taken with.
struct Panel {
    // The history is paired with the panel's current filters, which back and forward overwrite as
    // the panel would on restoring a state.
    PanelHistory history;
    std::string name, member;
    int snapshots = 0;

    // The history calls this callback only when it keeps a state, and snapshots counts those
    // calls.
    PanelHistory::TakeState take() {
        return [this] {
            ++snapshots;
            PanelState state;
            state.tree = std::make_unique<LiteTreeState>();
            state.nameFilter = name;
            state.memberFilter = member;
            state.view = 2;
            return state;
        };
    }
    bool record(bool force = false) { return history.record(force, name, member, take()); }
    std::string back() {
        // Back is given the current filters and a snapshot callback so that it can record the
        // shown state before stepping.
        const PanelState* s = history.back(name, member, take());
        if (s)
            name = s->nameFilter.str(), member = s->memberFilter.str();
        // "-" stands for no state in that direction.
        return s ? s->nameFilter.str() : "-";
    }
    std::string forward() {
        const PanelState* s = history.forward();
        if (s)
            name = s->nameFilter.str(), member = s->memberFilter.str();
        return s ? s->nameFilter.str() : "-";
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < history.size(); ++i)
            out.push_back(history.at(i).nameFilter.str());
        return out;
    }
};

TEST(PanelHistory, RecordsOnlyWhenPendingAndSomethingNew) {
    Panel p;
    p.name = "CFoo";
    EXPECT_FALSE(p.record()); // nothing pending
    p.history.pending = true;
    EXPECT_TRUE(p.record());
    EXPECT_FALSE(p.history.pending);
    p.history.pending = true;
    EXPECT_FALSE(p.record()); // the same filters as the state at the cursor
    // Pending is cleared even when the record is refused.
    EXPECT_FALSE(p.history.pending);
    p.name.clear();
    // Forcing skips the pending check but not the rule that an empty pair of filters is not kept.
    EXPECT_FALSE(p.record(true)); // both filters empty
    p.member = "Get";
    EXPECT_TRUE(p.record(true));
    EXPECT_EQ(p.names(), (std::vector<std::string>{"CFoo", ""}));
    // Only the two kept states took snapshots; the three refused records took none.
    EXPECT_EQ(p.snapshots, 2); // a snapshot only for a state kept
}

TEST(PanelHistory, KeepsElevenStatesDroppingTheOldest) {
    Panel p;
    for (int i = 0; i < 14; ++i) {
        p.name = "f" + std::to_string(i);
        // append skips record's checks; take()() builds the snapshot at once.
        p.history.append(p.take()());
    }
    // Fourteen states against a limit of eleven drop f0 to f2, and the cursor sits on the newest,
    // index 10.
    ASSERT_EQ(p.history.size(), 11u);
    EXPECT_EQ(p.history.at(0).nameFilter, "f3");
    EXPECT_EQ(p.history.at(10).nameFilter, "f13");
    EXPECT_EQ(p.history.cursor(), 10);
}

TEST(PanelHistory, BackSkipsTheNewestWhenItIsWhatIsShown) {
    Panel p;
    for (const char* name : {"a", "b", "c"}) {
        p.name = name;
        p.record(true);
    }
    // "c" is shown and is the newest: Back goes to "b".
    EXPECT_EQ(p.back(), "b");
    // Stepping back sets navigating.
    EXPECT_TRUE(p.history.navigating);
    EXPECT_EQ(p.back(), "a");
    EXPECT_EQ(p.back(), "-"); // at the oldest
    EXPECT_EQ(p.forward(), "b");
    EXPECT_EQ(p.forward(), "c");
    EXPECT_EQ(p.forward(), "-");
    // navigating is false once forward has reached the newest state again.
    EXPECT_FALSE(p.history.navigating);
}

TEST(PanelHistory, BackFromNewFiltersGoesToTheNewestFirst) {
    Panel p;
    for (const char* name : {"a", "b"}) {
        p.name = name;
        p.record(true);
    }
    // The shown name differs from the newest state, so Back lands on "b" itself instead of
    // skipping it.
    p.name = "typed"; // typed after the last record, nothing pending
    EXPECT_EQ(p.back(), "b");
    EXPECT_EQ(p.back(), "a");
}

TEST(PanelHistory, BackRecordsAPendingStateAtTheNewestEnd) {
    Panel p;
    p.name = "a";
    p.record(true);
    p.name = "b";
    // With pending set, Back first records "b" at the newest end, then steps to "a", so Forward
    // can return to "b".
    p.history.pending = true; // the focus came back, nothing typed yet
    EXPECT_EQ(p.back(), "a");
    EXPECT_EQ(p.names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p.forward(), "b");
}

TEST(PanelHistory, ANewStateEndsTheBranchSteppedBackOver) {
    Panel p;
    for (const char* name : {"a", "b", "c", "d"}) {
        p.name = name;
        p.record(true);
    }
    EXPECT_EQ(p.back(), "c");
    EXPECT_EQ(p.back(), "b");
    p.name = "x";
    // Recording while stepped back at "b" drops "c" and "d", leaving "x" as the newest, at cursor
    // 2.
    p.record(true);
    EXPECT_EQ(p.names(), (std::vector<std::string>{"a", "b", "x"}));
    EXPECT_EQ(p.history.cursor(), 2);
    EXPECT_FALSE(p.history.navigating);
    EXPECT_EQ(p.forward(), "-");
    EXPECT_EQ(p.back(), "b");
}

} // namespace
