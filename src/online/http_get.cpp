/*
 * Performs one HTTP request with libcurl, blocking the calling thread until it ends. While
 * curl_easy_perform runs, curl hands the body to Collect and asks Progress whether to go on; both
 * work on one Transfer that lives on the stack of HttpExchange. A failed transfer comes back as
 * status 0, and HttpGet turns that and the HTTP error statuses into nullopt.
 */
#include "online/http_get.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

constexpr const char* kAcceptHeader = "Accept: text/html, */*";
constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
constexpr long kFirstErrorStatus = 400;

struct Transfer {
  std::string body;
  std::size_t limit = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancel = nullptr;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Tested before appending, so the body never grows past the limit. With a limit of 65536 and
  // 65000 bytes held, a block of 536 still fits and one of 600 ends the transfer.
  if (transfer->body.size() + bytes > transfer->limit) {
    transfer->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* transfer = static_cast<const Transfer*>(user);
  // Any value but zero makes curl abort the transfer. Curl also calls this while no data flows, so
  // a silent server does not hold up a cancel.
  return transfer->cancel->load() ? 1 : 0;
}

void InitialiseCurlOnce() {
  // Curl's global setup must not run twice at once, and requests may start on several threads.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpAnswer HttpExchange(const std::string& address, const HttpLimits& limits,
                        const std::atomic<bool>& cancel, const HttpPost* post) {
  InitialiseCurlOnce();
  HttpAnswer answer;
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                 curl_easy_cleanup);
  if (!curl) return answer;
  curl_slist* headers = curl_slist_append(nullptr, kAcceptHeader);
  if (post != nullptr) {
    headers = curl_slist_append(headers, ("Content-Type: " + post->contentType).c_str());
    // No "Expect: 100-continue" round trip: the bodies are small.
    headers = curl_slist_append(headers, "Expect:");
  }
  // Curl keeps only a pointer to the list, so it must outlive the transfer; this owner frees it on
  // every return.
  const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers,
                                                                               curl_slist_free_all);

  Transfer transfer;
  transfer.limit = limits.maxAnswerBytes;
  transfer.cancel = &cancel;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, address.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
  if (post != nullptr) {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // Curl does not copy the body, so the caller's bytes must stay valid until the request ends.
    // The size is given explicitly because binary data may contain zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(post->body.data()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post->body.size()));
  }
  // Keeps curl from using signals for its time-outs, which would not suit a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  // Less than a byte a second for the whole stall time counts as a stall.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // Curl counts whole seconds here, so 2500 ms becomes 2. Anything under 1000 would become 0,
  // which switches the stall test off, hence the minimum of 1.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, std::max(1L, limits.stallTimeoutMs / 1000));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  // Curl calls the progress function only when this is 0; without it `cancel` would go unnoticed.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);

  // A partly received body is dropped. An HTTP error such as 404 still counts as a completed
  // transfer and keeps its status and body.
  if (curl_easy_perform(c) != CURLE_OK || transfer.tooLarge) return answer;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  answer.status = static_cast<int>(status);
  answer.body = std::move(transfer.body);
  return answer;
}

std::optional<std::string> HttpGet(const std::string& address, const HttpLimits& limits,
                                   const std::atomic<bool>& cancel) {
  HttpAnswer answer = HttpExchange(address, limits, cancel, nullptr);
  // Redirects are not followed, so a 3xx answer passes here with its own body.
  if (answer.status == 0 || answer.status >= kFirstErrorStatus) return std::nullopt;
  return std::move(answer.body);
}
