#include "app/update/HttpGet.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>
#include <stop_token>

namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr long kConnectTimeoutSeconds = 60;
constexpr long kStalledBytesPerSecond = 1;
constexpr long kStalledSeconds = 5;
constexpr long kMaxRedirects = 30;

// Without a wake-up, how long a wait for the server may last before the stop request is looked at again.
constexpr int kLongestWaitMs = 1000;

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The multi handle has the same type as an easy one.
struct MultiDeleter {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};

struct Transfer {
    const HttpGet& request;
    std::unique_ptr<CURL, CurlDeleter> handle{curl_easy_init()};

    long status() const
    {
        long status = 0;
        curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    bool carriesFile() const { return status() == HttpGet::kWholeFile || status() == HttpGet::kPartOfFile; }
};

std::unique_ptr<curl_slist, CurlDeleter> makeHeaders(std::uintmax_t resumeFrom)
{
    curl_slist* list = nullptr;
    for (const char* header : {"Content-Type: application/x-www-form-urlencoded", "Connection: Keep-Alive",
                               "User-Agent: Mozilla/5.0 Gecko/20100115 Firefox/3.6", "Accept-Language: zh-CN"})
        list = curl_slist_append(list, header);
    if (resumeFrom > 0)
        list = curl_slist_append(list, fmt::format("Range: bytes={}-", resumeFrom).c_str());
    return std::unique_ptr<curl_slist, CurlDeleter>(list);
}

std::size_t receiveBlock(char* data, std::size_t, std::size_t size, void* context)
{
    const auto& transfer = *static_cast<Transfer*>(context);
    return transfer.carriesFile() && transfer.request.onBlock({data, size}, transfer.status()) ? size : 0;
}

int reportProgress(void* context, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    const auto& transfer = *static_cast<Transfer*>(context);
    if (transfer.request.onProgress && transfer.carriesFile() && received > 0)
        transfer.request.onProgress(total, received);
    return transfer.request.stop.stop_requested() ? 1 : 0;
}

// Runs the transfer until it ends or a stop is requested. A stop wakes the wait at once: the thread that asks for it
// waits for this one, and may be the main thread.
bool runTransfer(CURL* easy, std::stop_token stop)
{
    const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK)
        return false;
    bool finished = false;
    {
        const std::stop_callback wake(stop, [handle = multi.get()] { curl_multi_wakeup(handle); });
        int running = 1;
        while (running > 0 && !stop.stop_requested()) {
            if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
                break;
            if (running > 0 && curl_multi_poll(multi.get(), nullptr, 0, kLongestWaitMs, nullptr) != CURLM_OK)
                break;
        }
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                finished = message->data.result == CURLE_OK;
        }
    }
    curl_multi_remove_handle(multi.get(), easy);
    return finished && !stop.stop_requested();
}

} // namespace

HttpGet::Result HttpGet::perform() const
{
    const auto headers = makeHeaders(resumeFrom);
    Transfer transfer{*this};
    CURL* curl = transfer.handle.get();
    if (!curl)
        return {};

    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &receiveBlock);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &reportProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kStalledBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);

    const bool finished = runTransfer(curl, stop);
    return {.succeeded = finished && transfer.carriesFile(), .status = transfer.status()};
}
