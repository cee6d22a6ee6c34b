/*
 * Pins how an event calls its listeners and copes with changes to its list, both between raises
 * and in the middle of one. Listeners append to a shared vector or add to a total, so the order
 * and number of calls show in the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Event.h"

using engine::Event;
using ::testing::ElementsAre;

namespace {

struct Listener {
    std::vector<std::string>* seen;
    std::string name;
    void On(int v) { seen->push_back(name + std::to_string(v)); }
};

TEST(Event, ListenersRunInTheOrderAddedAndRemoveByIdOrByMember) {
    Event<int> e;
    std::vector<std::string> seen;
    Listener a{&seen, "a"}, b{&seen, "b"};
    e.AddListener(&a, &Listener::On);
    const auto id = e.AddListener([&](int v) { seen.push_back("lambda" + std::to_string(v)); });
    e.AddListener(&b, &Listener::On);
    e.Invoke(1);
    e.RemoveListener(id);
    e.RemoveListener(&a, &Listener::On);
    e.Invoke(2);
    EXPECT_THAT(seen, ElementsAre("a1", "lambda1", "b1", "b2"));
    EXPECT_EQ(e.GetListenerCount(), 1);
    e.RemoveAllListeners();
    e.Invoke(3);
    EXPECT_EQ(seen.size(), 4u);
}

TEST(Event, ChangesDuringARaiseAreSafe) {
    Event<> e;
    std::vector<std::string> seen;
    // Declared ahead of the first listener, which captures it by reference; the real id is filled
    // in before the raise.
    std::uint64_t second = 0;
    e.AddListener([&] {
        seen.push_back("first");
        e.RemoveListener(second);                         // not yet called: skipped in this raise
        e.AddListener([&] { seen.push_back("added"); });  // waits for the next raise
    });
    second = e.AddListener([&] { seen.push_back("second"); });
    e.AddListener([&] { seen.push_back("third"); });
    e.Invoke();
    EXPECT_THAT(seen, ElementsAre("first", "third"));
    seen.clear();
    e.Invoke();
    // The second raise runs the "added" listener from the first one and registers another, which
    // again has to wait.
    EXPECT_THAT(seen, ElementsAre("first", "third", "added"));
}

TEST(Event, ListenerRemovingItselfWhileRaisedKeepsTheRestRunning) {
    Event<int> e;
    int total = 0;
    std::uint64_t self = 0;
    self = e.AddListener([&](int v) {
        total += v;
        e.RemoveListener(self);
    });
    e.AddListener([&](int v) { total += 10 * v; });
    e.Invoke(1);
    e.Invoke(1);
    // The first raise adds 1 and 10, the second only 10, as the first listener has gone: 21.
    EXPECT_EQ(total, 21);
}

}  // namespace
