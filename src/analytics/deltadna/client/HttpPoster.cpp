/*
 * Runs one libcurl easy handle at a time inside a multi handle that lives as long as the object.
 * Start builds the request and attaches it, repeated Wait calls move it along, and TakeResult
 * turns the finished message into a status or an error text. A set easy_ means a transfer is
 * attached; Start, TakeResult and the destructor all release it through Abort.
 */
#include "src/analytics/deltadna/client/HttpPoster.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace Quillmere::ddna {
namespace {

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}
CURL* Easy(void* handle) {
    return static_cast<CURL*>(handle);
}

// The answer's body is not needed.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

}  // namespace

void HttpPoster::InitializeLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpPoster::HttpPoster() {
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("analytics upload: libcurl could not start");
}

HttpPoster::~HttpPoster() {
    Abort();
    curl_multi_cleanup(Multi(multi_));
}

void HttpPoster::Start(const std::string& url, std::string body,
                       std::chrono::milliseconds timeout) {
    // The old transfer must go before body_ changes, because libcurl reads the body from that
    // buffer.
    Abort();
    body_ = std::move(body);
    errorBuffer_[0] = '\0';
    CURL* easy = curl_easy_init();
    if (!easy) throw std::runtime_error("analytics upload: libcurl could not make a request");
    auto* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    // libcurl does not copy POSTFIELDS, so the body lives in a member until the transfer ends.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body_.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    // Keeps libcurl from using signals for timeouts, which do not mix with worker threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Proxy variables of the environment must not redirect requests meant for this machine.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
    easy_ = easy;
    headers_ = headers;
    curl_multi_add_handle(Multi(multi_), easy);
}

void HttpPoster::Abort() {
    if (easy_) {
        // A handle must leave the multi handle before it is cleaned up; the header list it uses is
        // freed last.
        curl_multi_remove_handle(Multi(multi_), Easy(easy_));
        curl_easy_cleanup(Easy(easy_));
        easy_ = nullptr;
    }
    curl_slist_free_all(static_cast<curl_slist*>(headers_));
    headers_ = nullptr;
}

void HttpPoster::Wait(std::chrono::milliseconds timeout) {
    int running = 0;
    if (easy_) {
        // Run first, so that a request just added gets going and the timeout asked for next is
        // current; -1 means libcurl has none.
        curl_multi_perform(Multi(multi_), &running);
        long curlTimeout = -1;
        curl_multi_timeout(Multi(multi_), &curlTimeout);
        if (curlTimeout >= 0) timeout = std::min(timeout, std::chrono::milliseconds(curlTimeout));
    }
    const int wait = static_cast<int>(std::max<std::int64_t>(0, timeout.count()));
    curl_multi_poll(Multi(multi_), nullptr, 0, wait, nullptr);
    if (easy_) curl_multi_perform(Multi(multi_), &running);
}

std::optional<HttpPoster::Result> HttpPoster::TakeResult() {
    if (!easy_) return std::nullopt;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE || message->easy_handle != easy_) continue;
        Result result;
        if (message->data.result == CURLE_OK) {
            curl_easy_getinfo(Easy(easy_), CURLINFO_RESPONSE_CODE, &result.status);
        } else {
            result.error =
                errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(message->data.result);
        }
        // Cleaning up the handle invalidates the message, so the result is filled in before this.
        Abort();
        return result;
    }
    return std::nullopt;
}

void HttpPoster::Wake() {
    curl_multi_wakeup(Multi(multi_));
}

}  // namespace Quillmere::ddna
