// Listener snapshots, removal by identity, ordering and exceptions of platform::Event.
#include "platform/event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using platform::Event;

namespace {

// Two methods with the same signature let the tests tell removal by object from removal by object
// and method. The log is borrowed and must outlive the recorder.
struct Recorder {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(const int& v) { log->push_back(name + ":" + std::to_string(v)); }
    void OnOther(const int& v) { log->push_back(name + "/other:" + std::to_string(v)); }
};

} // namespace

TEST(Event, RaiseWithNoListenerIsNoOp) {
    Event<int> e;
    EXPECT_NO_THROW(e.Raise(1));
    EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, ListenersRunInAddOrder) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    Event<int> e;
    e.Add(&a, &Recorder::OnValue);
    e.Add(&b, &Recorder::OnValue);
    e.Add(&c, &Recorder::OnValue);
    e.Raise(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7", "c:7"}));
}

// Raise works on the listeners present when it starts. The adder adds "late" again in the second
// raise, yet "late:2" appears once, because that second entry would first run in a third raise.
TEST(Event, ListenerAddedDuringRaiseRunsFromNextRaise) {
    std::vector<std::string> log;
    Recorder late{&log, "late"};
    Event<int> e;
    // The value is never used; the variable's address alone serves as the listener's identity.
    int owner = 0;
    e.Add(&owner, "adder", [&](const int&) {
        log.push_back("adder");
        e.Add(&late, &Recorder::OnValue);
    });
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"adder"}));
    log.clear();
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "late:2"}));
}

// Removal also takes effect from the next raise. A removed listener may therefore still be called,
// so its object has to stay alive until the raise in progress ends.
TEST(Event, ListenerRemovedDuringRaiseStillRunsInIt) {
    std::vector<std::string> log;
    Recorder victim{&log, "victim"};
    Event<int> e;
    int owner = 0;
    e.Add(&owner, "remover", [&](const int&) {
        log.push_back("remover");
        e.Remove(&victim, &Recorder::OnValue);
    });
    e.Add(&victim, &Recorder::OnValue);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "victim:1"}));
    log.clear();
    // The remover now removes a listener that has already gone, which must do nothing.
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"remover"}));
}

TEST(Event, RemovalByObjectAndMethod) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    Event<int> e;

    // Two objects on one method: removing one leaves the other.
    e.Add(&a, &Recorder::OnValue);
    e.Add(&b, &Recorder::OnValue);
    e.Remove(&a, &Recorder::OnValue);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1"}));

    // Same object, other method: not matched.
    e.Remove(&b, &Recorder::OnOther);
    log.clear();
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2"}));

    // Removing an absent listener is a no-op.
    e.Remove(&a, &Recorder::OnValue);
    EXPECT_EQ(e.Count(), 1u);
}

// Adding the same pair twice makes two separate entries, and each Remove takes away one, so adds
// and removes have to be balanced.
TEST(Event, AddedTwiceRemovedOnceRunsOnce) {
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    Event<int> e;
    e.Add(&a, &Recorder::OnValue);
    e.Add(&a, &Recorder::OnValue);
    e.Raise(1);
    EXPECT_EQ(log.size(), 2u);
    e.Remove(&a, &Recorder::OnValue);
    log.clear();
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
}

// The order a, b, a becomes a, b. Dropping the first match instead would leave b, a and log "b:3"
// before "a:3".
TEST(Event, RemoveDropsLastAddedMatchingEntry) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.Add(&a, &Recorder::OnValue);
    e.Add(&b, &Recorder::OnValue);
    e.Add(&a, &Recorder::OnValue);
    e.Remove(&a, &Recorder::OnValue);
    e.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a:3", "b:3"}));
}

// A lambda cannot be compared, so owner and tag together identify it. Removing A's "x" leaves B's
// "x" alone, and RemoveAll drops what is left of one owner whatever the tag.
TEST(Event, TaggedLambdasRemoveByOwnerAndTag) {
    int ownerA = 0, ownerB = 0;
    std::vector<std::string> log;
    Event<> e;
    e.Add(&ownerA, "x", [&] { log.push_back("A.x"); });
    e.Add(&ownerB, "x", [&] { log.push_back("B.x"); });
    e.Add(&ownerA, "y", [&] { log.push_back("A.y"); });
    e.Remove(&ownerA, "x");
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"B.x", "A.y"}));
    e.RemoveAll(&ownerA);
    log.clear();
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"B.x"}));
}

// The exception reaches the caller of Raise. Listeners before the thrower have run by then and are
// not undone, while later ones are skipped for that raise.
TEST(Event, ExceptionStopsTheRestOfTheRaise) {
    std::vector<std::string> log;
    int owner = 0;
    Event<int> e;
    e.Add(&owner, "first", [&](const int&) { log.push_back("first"); });
    e.Add(&owner, "thrower", [&](const int&) { throw std::runtime_error("boom"); });
    e.Add(&owner, "third", [&](const int&) { log.push_back("third"); });
    EXPECT_THROW(e.Raise(1), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

// Events are statics all over the game; they must not depend on dynamic initialisation order.
constinit Event<int> gStaticEvent;

// constinit turns a constructor that needs run-time initialisation into a compile error, so the
// guarantee is checked at build time and this test covers use afterwards.
TEST(Event, ConstantInitialisedStatic) {
    int hits = 0;
    int owner = 0;
    gStaticEvent.Add(&owner, "hit", [&](const int& v) { hits += v; });
    gStaticEvent.Raise(5);
    EXPECT_EQ(hits, 5);
    // The event outlives the test, while the lambda refers to the local hits. It has to go before
    // the function returns, or a later raise would write to a dead variable.
    gStaticEvent.Clear();
}
