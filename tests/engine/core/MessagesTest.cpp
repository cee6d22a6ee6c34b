/*
 * Registers lambdas under message names on components of an object, sends to that object and
 * checks how many handlers ran, in which order, and what was logged. The handlers write into the
 * fixture's shared `calls`, so its contents give the order of the calls. A handler has to be
 * registered before the send that should reach it, and a component holds one handler for a name at
 * a time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Runtime.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class Receiver : public Behaviour {};

struct MessagesTest : ::testing::Test {
    Runtime rt;
    std::vector<std::string> calls;
    GameObject& target = GameObject::Create("Target");
    Receiver& first = target.AddComponent<Receiver>();
    Receiver& second = target.AddComponent<Receiver>();
};

TEST_F(MessagesTest, SendReachesHandlersOfTheNameOnTheTargetWhoseArgumentFits) {
    GameObject& bystander = GameObject::Create("Bystander");
    auto& other = bystander.AddComponent<Receiver>();
    Messages::Register(first, "Damage",
                       [this](int amount) { calls.push_back("first " + std::to_string(amount)); });
    Messages::Register(second, "Damage", [this] { calls.push_back("second"); });
    Messages::Register(second, "Heal", [this] { calls.push_back("heal"); });
    Messages::Register(other, "Damage", [this] { calls.push_back("bystander"); });

    EXPECT_EQ(SendMessage(target, "Damage", 5), 2);
    EXPECT_THAT(calls, ElementsAre("first 5", "second"));

    calls.clear();
    LogCapture log;
    // 2.5f does not fit the handler that takes an int, and neither does a missing argument; both
    // sends still reach the one without parameters. Each logs one error, while an unknown name
    // returns 0 without one.
    EXPECT_EQ(SendMessage(target, "Damage", 2.5f), 1);
    EXPECT_EQ(SendMessage(target, "Damage"), 1);
    EXPECT_EQ(SendMessage(target, "Nobody"), 0);
    EXPECT_THAT(calls, ElementsAre("second", "second"));
    EXPECT_EQ(log.messages(LogType::Error).size(), 2u);
    EXPECT_TRUE(log.Contains("Message 'Damage' to 'Target': a handler takes an argument"));
}

TEST_F(MessagesTest, RegisteringAgainReplacesAndUnregisteringRemoves) {
    Messages::Register(first, "Ping", [this] { calls.push_back("old"); });
    Messages::Register(first, "Ping", [this] { calls.push_back("new"); });
    Messages::Register(first, "Pong", [this] { calls.push_back("pong"); });
    SendMessage(target, "Ping");
    Messages::Unregister(first, "Ping");
    SendMessage(target, "Ping");
    SendMessage(target, "Pong");
    Messages::UnregisterAll(first);
    SendMessage(target, "Pong");
    EXPECT_THAT(calls, ElementsAre("new", "pong"));
    EXPECT_EQ(Messages::HandlerCount(target), 0);
}

TEST_F(MessagesTest, HandlersChangedDuringASendTakeEffectAfterItAndThrowsAreLogged) {
    // The replacement is first called by the next send. The second handler, unregistered before
    // its turn, is not called at all, and the first counts towards the result of 1 although it
    // throws.
    Messages::Register(first, "Ping", [this] {
        calls.push_back("first");
        Messages::Unregister(second, "Ping");
        Messages::Register(first, "Ping", [this] { calls.push_back("first again"); });
        throw std::runtime_error("boom");
    });
    Messages::Register(second, "Ping", [this] { calls.push_back("second"); });
    LogCapture log;
    EXPECT_EQ(SendMessage(target, "Ping"), 1);
    EXPECT_TRUE(log.Contains("boom"));
    SendMessage(target, "Ping");
    EXPECT_THAT(calls, ElementsAre("first", "first again"));
}

TEST_F(MessagesTest, ANewObjectDoesNotInheritTheHandlersOfADestroyedOne) {
    Messages::Register(first, "Ping", [this] { calls.push_back("dead"); });
    // From here on `target`, `first` and `second` refer to destroyed objects and must not be used.
    Object::DestroyImmediate(target);
    GameObject& fresh = GameObject::Create("Fresh");
    fresh.AddComponent<Receiver>();
    EXPECT_EQ(SendMessage(fresh, "Ping"), 0);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
