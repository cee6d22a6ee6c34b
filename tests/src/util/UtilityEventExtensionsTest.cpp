/*
 * Tests registration that can be repeated without adding a second call. A member function is
 * registered for an object, while a function object goes by an id that the caller keeps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/util/EventExtensions.h"

namespace Quillmere {
namespace {

// Writes down each call with its arguments, so that a missing or doubled call shows in the list.
struct Listener {
    std::vector<std::string> heard;
    void OnReset() { heard.push_back("reset"); }
    void OnScore(int points) { heard.push_back("score " + std::to_string(points)); }
    void OnHit(int damage, float at) {
        heard.push_back("hit " + std::to_string(damage) + " " +
                        std::to_string(static_cast<int>(at)));
    }
};

TEST(UtilityEventExtensions, LazyListenerIsRegisteredOnceWhateverTheArity) {
    Listener listener;
    Listener other;
    engine::Event<> reset;
    engine::Event<int> score;
    engine::Event<int, float> hit;
    for (int i = 0; i < 3; ++i) {
        EventExtensions::AddLazyListener(reset, &listener, &Listener::OnReset);
        EventExtensions::AddLazyListener(score, &listener, &Listener::OnScore);
        EventExtensions::AddLazyListener(hit, &listener, &Listener::OnHit);
    }
    // A different object counts as a listener of its own, hence the count of two for score.
    EventExtensions::AddLazyListener(score, &other, &Listener::OnScore);
    reset.Invoke();
    score.Invoke(5);
    hit.Invoke(2, 7.0f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"reset", "score 5", "hit 2 7"}));
    EXPECT_EQ(other.heard, (std::vector<std::string>{"score 5"}));
    EXPECT_EQ(score.GetListenerCount(), 2);
}

TEST(UtilityEventExtensions, FunctionListenerReplacesItsEarlierRegistration) {
    engine::Event<int> score;
    int total = 0;
    // The same variable goes into both calls, which lets the second replace what the first added.
    std::uint64_t id = 0;
    EventExtensions::AddLazyListener(score, id, [&total](int points) { total += points; });
    EventExtensions::AddLazyListener(score, id, [&total](int points) { total += 10 * points; });
    score.Invoke(2);
    // The second function alone gives 10 * 2 = 20; both together would give 22.
    EXPECT_EQ(total, 20);
    EXPECT_EQ(score.GetListenerCount(), 1);
}

}  // namespace
}  // namespace Quillmere
