#pragma once
// A collect server on loopback for the analytics tests.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace quill::test {

using namespace std::chrono_literals;

// A collect server: answers each POST with the next status of its script (200 once the script
// is used up), optionally after a delay or not until released, and keeps what arrived.
class CollectServer {
public:
    struct Request {
        std::chrono::steady_clock::time_point time;
        std::string body;
        int status = 0;
        nlohmann::json json() const { return nlohmann::json::parse(body); }
    };

    explicit CollectServer(int port = 0) {
        // One request per connection: a stop then need not wait for idle connections.
        server_.set_keep_alive_max_count(1);
        server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            const int status = script_.empty() ? 200 : script_.front();
            if (!script_.empty()) script_.erase(script_.begin());
            const auto delay = delays_.empty() ? 0ms : delays_.front();
            if (!delays_.empty()) delays_.erase(delays_.begin());
            requests_.push_back({std::chrono::steady_clock::now(), req.body, status});
            changed_.notify_all();
            changed_.wait_for(lock, delay, [this] { return stopping_; });
            changed_.wait(lock, [this] { return !hung_ || stopping_; });
            res.status = status;
            res.set_content("{}", "application/json");
        });
        port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1")
                          : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
        EXPECT_GT(port_, 0) << "the collect server could not bind";
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the server runs would be lost.
        while (port_ > 0 && !server_.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~CollectServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            changed_.notify_all();
        }
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }

    void Script(std::vector<int> statuses, std::vector<std::chrono::milliseconds> delays = {}) {
        std::lock_guard lock(mutex_);
        script_ = std::move(statuses);
        delays_ = std::move(delays);
    }
    // Requests get no answer until Release().
    void Hang() {
        std::lock_guard lock(mutex_);
        hung_ = true;
    }
    void Release() {
        std::lock_guard lock(mutex_);
        hung_ = false;
        changed_.notify_all();
    }

    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // The names of the events in every request, in arrival order.
    std::vector<std::vector<std::string>> batches() const {
        std::vector<std::vector<std::string>> names;
        for (const Request& r : requests()) {
            names.emplace_back();
            const nlohmann::json body = r.json();
            for (const nlohmann::json& event : body["eventList"])
                names.back().push_back(event["eventName"]);
        }
        return names;
    }
    bool WaitForRequests(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 20s, [&] { return requests_.size() >= count; });
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> script_;
    std::vector<std::chrono::milliseconds> delays_;
    bool hung_ = false;
    bool stopping_ = false;
    std::vector<Request> requests_;
};

// True once the condition holds, polled for up to 20 s.
template <typename Condition>
bool Eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

}  // namespace quill::test
