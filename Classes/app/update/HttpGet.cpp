#include "app/update/HttpGet.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>

namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr long kConnectTimeoutSeconds = 60;
constexpr long kStalledBytesPerSecond = 1;
constexpr long kStalledSeconds = 5;
constexpr long kMaxRedirects = 30;

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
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

    const bool finished = curl_easy_perform(curl) == CURLE_OK;
    return {.succeeded = finished && transfer.carriesFile(), .status = transfer.status()};
}
