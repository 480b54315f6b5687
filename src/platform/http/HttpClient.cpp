// The one file behind HttpClient that speaks libcurl: a multi handle driven by
// curl_multi_perform and drained by curl_multi_info_read, one easy handle per request.
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "platform/http/HttpPump.h"

namespace http {
namespace {

struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListCleanup {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyPtr = std::unique_ptr<CURL, EasyCleanup>;
using ListPtr = std::unique_ptr<curl_slist, ListCleanup>;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) engine::Log::Error("HTTP: libcurl failed to initialise");
  });
}

long Milliseconds(std::chrono::milliseconds duration) {
  return static_cast<long>(std::max<int64_t>(0, duration.count()));
}

// Around a header's name and value HTTP allows space and tab only; the line's own CR LF ends it.
std::string_view TrimHeaderPart(std::string_view text) {
  return engine::Text::TrimEnd(engine::Text::TrimStart(text, engine::Text::kSpaceAndTab), " \t\r\n");
}

std::string BodyLimitMessage(std::size_t limit) {
  return "Response body exceeds the limit of " + std::to_string(limit) + " bytes";
}

enum class Phase {
  Running,       // in the multi handle
  Completed,     // out of the multi handle, completion due in this poll
  AbortPending,  // aborted, completion (Aborted) due in the next poll
};

struct Transfer {
  std::shared_ptr<detail::RequestTicket> ticket;
  HttpRequest request;
  HttpCompletion onComplete;
  std::function<bool()> ownerAlive;  // empty: no owner to outlive
  EasyPtr easy;
  ListPtr headerList;
  HttpResponse response;
  std::size_t maxBodyBytes = 0;
  bool bodyOverLimit = false;
  bool connected = false;
  Phase phase = Phase::Running;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

// The chunked case is the reason for this check: the transport's own size limit only reads a
// declared Content-Length. Returning short makes libcurl end the transfer with a write error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  size_t bytes = size * count;
  std::string& body = t.response.body;
  if (bytes > t.maxBodyBytes - body.size()) {
    t.bodyOverLimit = true;
    return 0;
  }
  body.append(data, bytes);
  return bytes;
}

// A declared length sizes the body once instead of growing it read by read; never past the limit.
void ReserveBody(Transfer& t, const std::string& contentLength) {
  char* end = nullptr;
  unsigned long long length = std::strtoull(contentLength.c_str(), &end, 10);
  if (end != contentLength.c_str()) t.response.body.reserve(std::min<unsigned long long>(length, t.maxBodyBytes));
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  size_t bytes = size * count;
  std::string_view line(data, bytes);
  if (line.starts_with("HTTP/")) {
    t.response.headers.clear();  // a new response: after a redirect or an interim 1xx
  } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
    auto& [name, value] = t.response.headers.emplace_back(std::string(TrimHeaderPart(line.substr(0, colon))),
                                                          std::string(TrimHeaderPart(line.substr(colon + 1))));
    if (curl_strequal(name.c_str(), "Content-Length")) ReserveBody(t, value);
  }
  return bytes;
}

// Called once a connection is ready (new or reused): from here on a time-out is not a connect time-out.
int OnConnected(void* user, char*, char*, int, int) {
  static_cast<Transfer*>(user)->connected = true;
  return CURL_PREREQFUNC_OK;
}

}  // namespace

class HttpClient::Impl {
 public:
  explicit Impl(HttpClient& owner, HttpClientSettings settings) : owner_(owner), settings_(settings) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) throw std::bad_alloc();
    ApplyConnectionLimit();
  }

  ~Impl() {
    for (auto& [id, t] : transfers_)
      if (t->phase == Phase::Running) curl_multi_remove_handle(multi_, t->easy.get());
    transfers_.clear();
    curl_multi_cleanup(multi_);
  }

  void AssertMainThread() const {
    assert(std::this_thread::get_id() == thread_ && "HttpClient is main-thread only: call it from the frame thread");
  }

  HttpRequestHandle Start(HttpRequest request, HttpCompletion onComplete, std::function<bool()> ownerAlive) {
    auto t = std::make_unique<Transfer>();
    t->ticket = std::make_shared<detail::RequestTicket>(detail::RequestTicket{&owner_, ++lastId_, true});
    t->request = std::move(request);
    t->onComplete = std::move(onComplete);
    t->ownerAlive = std::move(ownerAlive);
    t->maxBodyBytes = t->request.maxBodyBytes.value_or(settings_.maxBodyBytes);
    t->easy.reset(curl_easy_init());
    if (!t->easy) throw std::bad_alloc();
    Configure(*t);
    if (CURLMcode code = curl_multi_add_handle(multi_, t->easy.get()); code != CURLM_OK)
      FailBeforeStart(*t, curl_multi_strerror(code));
    HttpRequestHandle handle(t->ticket);
    transfers_.emplace(t->ticket->id, std::move(t));
    return handle;
  }

  void Abort(uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    Transfer& t = *it->second;
    if (t.phase == Phase::AbortPending) return;
    if (t.phase == Phase::Running) curl_multi_remove_handle(multi_, t.easy.get());
    t.phase = Phase::AbortPending;
    t.ticket->inFlight = false;
    t.response = HttpResponse{.state = HttpRequestState::Aborted, .errorMessage = "Request aborted"};
    due_.push_back(id);
  }

  void AbortAll() {
    for (auto& [id, t] : transfers_) Abort(id);
  }

  int InFlightCount() const {
    int count = 0;
    for (const auto& [id, t] : transfers_) count += t->ticket->inFlight ? 1 : 0;
    return count;
  }

  int Poll() {
    if (polling_ || transfers_.empty()) return 0;
    polling_ = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{polling_};

    // Aborts made before this poll are delivered first; aborts made by this poll's completions
    // wait for the next one.
    std::vector<std::pair<uint64_t, Phase>> batch;
    for (uint64_t id : std::exchange(due_, {})) batch.emplace_back(id, Phase::AbortPending);
    int running = 0;
    if (CURLMcode code = curl_multi_perform(multi_, &running); code != CURLM_OK)
      engine::Log::Error("HTTP: curl_multi_perform failed: ", curl_multi_strerror(code));
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      CURLcode result = message->data.result;
      Transfer* t = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
      curl_multi_remove_handle(multi_, easy);
      Complete(*t, result);
      batch.emplace_back(t->ticket->id, Phase::Completed);
    }
    int delivered = 0;
    for (auto [id, expected] : batch) delivered += Deliver(id, expected) ? 1 : 0;
    return delivered;
  }

  HttpClientSettings& Settings() { return settings_; }

  void ApplyConnectionLimit() {
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS,
                      static_cast<long>(std::max(0, settings_.maxConnectionsPerHost)));
  }

  engine::Handle<HttpPump> pump;

 private:
  void Configure(Transfer& t) {
    CURL* easy = t.easy.get();
    const HttpRequest& r = t.request;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    // Timers must never raise signals in a game process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(r.timeout.value_or(settings_.requestTimeout)));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     Milliseconds(r.connectTimeout.value_or(settings_.connectTimeout)));
    // A declared Content-Length over the limit fails before any byte of it is read.
    if (t.maxBodyBytes > 0) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBodyBytes));
    // One read per 64 KiB instead of per 16 KiB: a picture arrives in fewer reads of the frame's poll.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 64L * 1024);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, OnConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &t);
    if (r.method == HttpMethod::Post) {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    } else {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    ConfigureHeaders(t);
  }

  void ConfigureHeaders(Transfer& t) {
    bool hasExpect = false;
    curl_slist* list = nullptr;
    for (const auto& [name, value] : t.request.headers) {
      hasExpect = hasExpect || curl_strequal(name.c_str(), "Expect");
      // "Name;" is how libcurl is told to send a header with an empty value.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      list = curl_slist_append(list, line.c_str());
    }
    // A POST body would otherwise wait up to a second for "100 Continue" from servers that never send it.
    if (!hasExpect) list = curl_slist_append(list, "Expect:");
    t.headerList.reset(list);
    curl_easy_setopt(t.easy.get(), CURLOPT_HTTPHEADER, list);
  }

  void FailBeforeStart(Transfer& t, std::string message) {
    t.phase = Phase::AbortPending;  // delivered from the due list, like an abort
    t.ticket->inFlight = false;
    t.response = HttpResponse{.state = HttpRequestState::Error, .errorMessage = std::move(message)};
    due_.push_back(t.ticket->id);
  }

  static void Complete(Transfer& t, CURLcode result) {
    t.phase = Phase::Completed;
    HttpResponse& response = t.response;
    long status = 0;
    curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = static_cast<int>(status);
    if (result == CURLE_OK) {
      response.state = HttpRequestState::Finished;
    } else if (t.bodyOverLimit || result == CURLE_FILESIZE_EXCEEDED) {
      response.state = HttpRequestState::Error;
      response.errorMessage = BodyLimitMessage(t.maxBodyBytes);
    } else {
      bool timedOut = result == CURLE_OPERATION_TIMEDOUT;
      response.state = !timedOut     ? HttpRequestState::Error
                       : t.connected ? HttpRequestState::TimedOut
                                     : HttpRequestState::ConnectionTimedOut;
      response.errorMessage = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(result);
    }
  }

  bool Deliver(uint64_t id, Phase expected) {
    auto it = transfers_.find(id);
    // Aborted by an earlier completion of this poll: it comes back as Aborted in the next one.
    if (it == transfers_.end() || it->second->phase != expected) return false;
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    t->ticket->inFlight = false;
    if (!t->onComplete || (t->ownerAlive && !t->ownerAlive())) return false;
    try {
      t->onComplete(std::move(t->response));
    } catch (const std::exception& e) {
      engine::Log::Error("HTTP: completion of ", t->request.url, " failed: ", e.what());
    } catch (...) {
      // Letting it through would strand the rest of this poll's batch, never to be delivered.
      engine::Log::Error("HTTP: completion of ", t->request.url, " failed with a non-standard exception");
    }
    return true;
  }

  HttpClient& owner_;
  HttpClientSettings settings_;
  CURLM* multi_ = nullptr;
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
  std::vector<uint64_t> due_;
  uint64_t lastId_ = 0;
  bool polling_ = false;
  std::thread::id thread_ = std::this_thread::get_id();
};

HttpClient::HttpClient(HttpClientSettings settings) : impl_(std::make_unique<Impl>(*this, settings)) {}

HttpClient::~HttpClient() {
  if (HttpPump* pump = Pump()) {
    pump->client_ = nullptr;
    engine::Object::Destroy(pump->gameObject());
  }
}

HttpRequestHandle HttpClient::Send(HttpRequest request, HttpCompletion onComplete) {
  return Start(std::move(request), std::move(onComplete), {});
}

HttpRequestHandle HttpClient::Send(HttpRequest request, HttpCompletion onComplete, engine::Object* owner) {
  std::function<bool()> alive;
  // An owner already being destroyed counts as gone: it is freed at the end of the frame.
  if (owner) alive = [handle = engine::Handle<engine::Object>(owner)] { return handle && !handle->IsPendingDestroy(); };
  return Start(std::move(request), std::move(onComplete), std::move(alive));
}

HttpRequestHandle HttpClient::Send(HttpRequest request, HttpCompletion onComplete, std::weak_ptr<const void> owner) {
  return Start(std::move(request), std::move(onComplete), [owner = std::move(owner)] { return !owner.expired(); });
}

HttpRequestHandle HttpClient::Start(HttpRequest request, HttpCompletion onComplete, std::function<bool()> ownerAlive) {
  impl_->AssertMainThread();
  return impl_->Start(std::move(request), std::move(onComplete), std::move(ownerAlive));
}

void HttpClient::Abort(const HttpRequestHandle& request) {
  impl_->AssertMainThread();
  auto ticket = request.ticket_.lock();
  if (ticket && ticket->client == this && ticket->inFlight) impl_->Abort(ticket->id);
}

void HttpClient::AbortAll() {
  impl_->AssertMainThread();
  impl_->AbortAll();
}

int HttpClient::InFlightCount() const { return impl_->InFlightCount(); }

int HttpClient::Poll() {
  impl_->AssertMainThread();
  return impl_->Poll();
}

const HttpClientSettings& HttpClient::Settings() const { return impl_->Settings(); }

void HttpClient::SetMaxConnectionsPerHost(int connections) {
  impl_->Settings().maxConnectionsPerHost = connections;
  impl_->ApplyConnectionLimit();
}

void HttpClient::SetRequestTimeout(std::chrono::milliseconds timeout) { impl_->Settings().requestTimeout = timeout; }
void HttpClient::SetConnectTimeout(std::chrono::milliseconds timeout) { impl_->Settings().connectTimeout = timeout; }
void HttpClient::SetMaxBodyBytes(std::size_t bytes) { impl_->Settings().maxBodyBytes = bytes; }

HttpPump* HttpClient::Pump() const { return impl_->pump.Get(); }
void HttpClient::SetPump(HttpPump* pump) { impl_->pump = pump; }

}  // namespace http
