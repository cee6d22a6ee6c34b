#pragma once
// One HTTP POST at a time over libcurl's multi interface, driven by the upload worker's loop:
// Wait() runs the transfer and sleeps until the network, a Wake() from another thread or the
// timeout needs the loop again, so a stop never waits for a slow server.

#include <chrono>
#include <optional>
#include <string>

namespace Quillmere::ddna {

class HttpPoster {
public:
    struct Result {
        long status = 0;    // the HTTP status, 0 when no answer came
        std::string error;  // why no answer came
        bool success() const { return status >= 200 && status < 300; }
    };

    // Sets libcurl up for the process; call once on the main thread before any worker starts.
    static void InitializeLibrary();

    HttpPoster();
    ~HttpPoster();
    HttpPoster(const HttpPoster&) = delete;
    HttpPoster& operator=(const HttpPoster&) = delete;

    // Starts posting a JSON body; the whole request, connection included, may take `timeout`.
    void Start(const std::string& url, std::string body, std::chrono::milliseconds timeout);
    bool busy() const { return easy_ != nullptr; }
    // Drops the transfer under way, if any.
    void Abort();

    // Runs the transfer and waits at most `timeout` (less when the transfer needs attention).
    void Wait(std::chrono::milliseconds timeout);
    // The outcome once the transfer is over; the poster is then free for the next one.
    std::optional<Result> TakeResult();

    // Ends a Wait() at once; safe from any thread.
    void Wake();

private:
    void* multi_ = nullptr;
    void* easy_ = nullptr;
    void* headers_ = nullptr;
    std::string body_;
    char errorBuffer_[256] = {};
};

}  // namespace Quillmere::ddna
