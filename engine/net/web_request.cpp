/*
 * Carries a web request from its settings to its reply. The request and the operations, handlers
 * and waits made from it all look at one WebRequestState. Limits can change until it is sent;
 * sending either ends it at once with a refusal or submits it to the client's worker. The reply is
 * read only once Done() is true, and until then the getters give InProgress, 0, empty text or a
 * null texture.
 */
#include "engine/net/web_request.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "engine/net/web_client.h"
#include "engine/net/web_request_state.h"
#include "engine/net/web_worker.h"

namespace engine {

namespace {

// Getters that return references hand out these two when there is no reply, so the reference never
// points at a temporary.
const std::string kEmptyText;
const std::shared_ptr<Texture2D> kNoTexture;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The four-iterator form also compares lengths, so "http" does not match "https". The casts
  // matter because tolower is undefined for negative char values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Why an address is not fetched at all; null when it is an http or https address.
const char* RefusedAddress(std::string_view url) {
  const size_t separator = url.find("://");
  if (separator == std::string_view::npos || separator == 0) return "Malformed URL";
  const std::string_view scheme = url.substr(0, separator);
  if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https"))
    return "Unsupported Protocol";
  return nullptr;
}

// The single gate to the reply: it gives null for a null state or an unfinished request, so
// callers never read a reply that is still being filled.
const detail::WebReply* FinishedReply(const detail::WebRequestState* state) {
  return state && state->Done() ? &state->reply : nullptr;
}

}  // namespace

const char* WebResultName(WebResult result) {
  switch (result) {
    case WebResult::InProgress:
      return "InProgress";
    case WebResult::Success:
      return "Success";
    case WebResult::ConnectionError:
      return "ConnectionError";
    case WebResult::ProtocolError:
      return "ProtocolError";
    case WebResult::DataProcessingError:
      return "DataProcessingError";
  }
  return "?";
}

// ---------------------------------------------------------------------------------------------

const std::string& DownloadHandler::text() const {
  const auto* reply = FinishedReply(state_);
  return reply ? reply->body : kEmptyText;
}

const std::shared_ptr<Texture2D>& DownloadHandler::texture() const {
  const auto* reply = FinishedReply(state_);
  return reply ? reply->texture : kNoTexture;
}

// The base is initialised before state_, so the lambda copies the pointer before it is moved from.
WebRequestAsyncOperation::WebRequestAsyncOperation(
    std::shared_ptr<const detail::WebRequestState> state)
    : WaitUntil{[state] { return state->Done(); }}, state_(std::move(state)) {}

bool WebRequestAsyncOperation::isDone() const {
  return state_->Done();
}

// ---------------------------------------------------------------------------------------------

WebRequest::WebRequest(std::shared_ptr<detail::WebRequestState> state) : state_(std::move(state)) {}

WebRequest WebRequest::Get(std::string url) {
  return WebRequest(
      std::make_shared<detail::WebRequestState>(std::move(url), detail::WebRequestKind::Text));
}

WebRequest WebRequest::GetTexture(std::string url) {
  return WebRequest(
      std::make_shared<detail::WebRequestState>(std::move(url), detail::WebRequestKind::Texture));
}

WebRequest::WebRequest(WebRequest&& other) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    // The request being replaced is aborted first, since its state can no longer be reached
    // through this object afterwards.
    AbortIfRunning();
    state_ = std::move(other.state_);
  }
  return *this;
}

WebRequest::~WebRequest() {
  AbortIfRunning();
}

void WebRequest::AbortIfRunning() {
  // Tolerates a moved-from request, whose state is null, because the destructor runs on those too.
  // A request that was never sent has nothing to stop.
  if (state_ && state_->sent && !state_->Done()) Abort();
}

namespace {
// Turns use of a moved-from request into a logic_error instead of a null dereference.
detail::WebRequestState& Checked(const std::shared_ptr<detail::WebRequestState>& state) {
  if (!state) throw std::logic_error("this web request has been moved from");
  return *state;
}
}  // namespace

// Like the other limit setters, silently does nothing once the request is sent, so the limits stay
// as they were at sending.
void WebRequest::SetTimeout(double seconds) {
  if (!Checked(state_).sent) state_->limits.timeoutSeconds = seconds;
}
void WebRequest::SetConnectTimeout(double seconds) {
  if (!Checked(state_).sent) state_->limits.connectTimeoutSeconds = seconds;
}
void WebRequest::SetMaxBytes(size_t bytes) {
  if (!Checked(state_).sent) state_->limits.maxBytes = bytes;
}
void WebRequest::SetMaxRedirects(int count) {
  if (!Checked(state_).sent) state_->limits.maxRedirects = count;
}
void WebRequest::SetMaxPixels(int64_t pixels) {
  if (!Checked(state_).sent) state_->limits.maxPixels = pixels;
}
WebRequestLimits WebRequest::limits() const {
  return Checked(state_).limits;
}

WebRequestAsyncOperation WebRequest::SendWebRequest(Engine& engine) {
  return SendWebRequest(engine.Service<WebClient>());
}

WebRequestAsyncOperation WebRequest::SendWebRequest(WebClient& client) {
  detail::WebRequestState& state = Checked(state_);
  // Sending again starts no second transfer; it returns another operation on the same state. A
  // request aborted before sending is already done and stays so.
  if (!state.sent && !state.Done()) {
    state.sent = true;
    if (const char* refused = RefusedAddress(state.url)) {
      // A refused address never reaches the worker, and the returned operation is already done.
      state.Finish(detail::ConnectionFailure(refused));
    } else {
      // Noted before Submit so that Abort can find the worker to wake.
      state.worker = client.worker_;
      client.worker_->Submit(state_);
    }
  }
  return WebRequestAsyncOperation(state_);
}

void WebRequest::Abort() {
  detail::WebRequestState& state = Checked(state_);
  if (state.Done()) return;
  if (!state.sent) {
    // Marked as sent so that a later SendWebRequest cannot start it and the limits are frozen.
    state.sent = true;
    state.Finish(detail::ConnectionFailure(detail::kRequestAborted));
    return;
  }
  // Only asks for the end: isDone() can still be false on return. The flag is set before Wake so
  // that the woken worker can see it; if the worker is gone, there is nothing to wake.
  state.abortRequested = true;
  if (auto worker = state.worker.lock()) worker->Wake();
}

WaitUntil WebRequest::Wait() const {
  // The wait holds its own share of the state, so it stays valid after this request is moved or
  // destroyed. Checked throws here, before a null state could be captured in the returned wait.
  std::shared_ptr<const detail::WebRequestState> state = state_;
  Checked(state_);
  return WaitUntil{[state] { return state->Done(); }};
}

const std::string& WebRequest::url() const {
  return Checked(state_).url;
}
bool WebRequest::isDone() const {
  return Checked(state_).Done();
}

WebResult WebRequest::result() const {
  const auto* reply = FinishedReply(&Checked(state_));
  return reply ? reply->result : WebResult::InProgress;
}

long WebRequest::responseCode() const {
  const auto* reply = FinishedReply(&Checked(state_));
  return reply ? reply->responseCode : 0;
}

const std::string& WebRequest::error() const {
  const auto* reply = FinishedReply(&Checked(state_));
  return reply ? reply->error : kEmptyText;
}

DownloadHandler WebRequest::downloadHandler() const {
  // The handler gets a plain pointer and does not keep the state alive, so it must not outlive it.
  return DownloadHandler(&Checked(state_));
}

}  // namespace engine
