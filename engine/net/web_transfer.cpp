/*
 * Sets up one libcurl easy handle from a request's limits, gathers the reply through two callbacks
 * and turns libcurl's result code into a WebReply. Once the handle is configured, OnHeader and
 * OnBody run while the worker drives the transfer, and Complete is called after libcurl reports it
 * over. The callbacks and Complete share the body, the last status line and the over-limit flag.
 * Complete moves the body out, so it can be called once per transfer.
 */
#include "engine/net/web_transfer.h"

#include <algorithm>
#include <cctype>

#include "engine/net/texture_decoder.h"

namespace engine {

namespace {

// The lower bound matters because libcurl does not read a timeout of 0 as "at once": zero or
// negative seconds become 1 ms instead. The upper bound of one day, 86400000 ms, still fits a
// 32-bit long. 2.5 seconds give 2500.
long Milliseconds(double seconds) {
  return static_cast<long>(std::clamp(seconds, 0.001, 86400.0) * 1000.0);
}

std::string SizeLimitError(size_t maxBytes) {
  return "The reply is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

std::string ConnectionErrorText(CURLcode code, const char* details) {
  switch (code) {
    case CURLE_COULDNT_CONNECT:
      return "Cannot connect to destination host";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "Cannot resolve destination host";
    case CURLE_OPERATION_TIMEDOUT:
      return "Request timeout";
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "Unsupported Protocol";
    case CURLE_URL_MALFORMAT:
      return "Malformed URL";
    case CURLE_TOO_MANY_REDIRECTS:
      return "Redirect limit exceeded";
    default:
      // libcurl may leave the error buffer empty, in which case the generic text for the code is
      // used.
      return *details ? std::string(details) : std::string(curl_easy_strerror(code));
  }
}

}  // namespace

WebTransfer::WebTransfer(std::shared_ptr<detail::WebRequestState> state)
    : state_(std::move(state)), easy_(curl_easy_init()) {
  // Without a handle nothing is configured; the worker sees the null handle and fails the request
  // without calling Complete.
  if (easy_) Configure();
}

WebTransfer::~WebTransfer() {
  if (easy_) curl_easy_cleanup(easy_);
}

void WebTransfer::Configure() {
  const WebRequestLimits& limits = state_->limits;
  const long total = Milliseconds(limits.timeoutSeconds);
  curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy_, CURLOPT_URL, state_->url.c_str());
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirect targets are checked against a list of their own, so a reply cannot lead the transfer
  // to another scheme such as ftp.
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, limits.maxRedirects)));
  curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, total);
  // Connecting never gets more time than the whole transfer: a total of 3 s with a connect limit
  // of 5 s gives 3000 ms for both.
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS,
                   std::min(total, Milliseconds(limits.connectTimeoutSeconds)));
  // Refuses a reply whose announced length is too long before any of it arrives; OnBody catches
  // the rest.
  curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
  // Keeps libcurl from using signals for its timeouts, which do not mix with a multithreaded
  // process.
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  // libcurl keeps raw pointers to this object and its buffer, so the object must not move while
  // the handle lives.
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &WebTransfer::OnBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &WebTransfer::OnHeader);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
}

size_t WebTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<WebTransfer*>(self);
  const size_t bytes = size * count;
  // Checked before appending, so the body never outgrows the limit. With a limit of 10 and 8 bytes
  // held, 2 more are accepted and 3 are refused.
  if (transfer.body_.size() + bytes > transfer.state_->limits.maxBytes) {
    transfer.overLimit_ = true;
    // Makes libcurl end the transfer with a write error; the flag tells Complete the real cause.
    return CURL_WRITEFUNC_ERROR;
  }
  transfer.body_.append(data, bytes);
  return bytes;
}

size_t WebTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<WebTransfer*>(self);
  const size_t bytes = size * count;
  std::string_view line(data, bytes);
  if (line.starts_with("HTTP/")) {
    // Each reply of a redirect chain starts with its status line; the last one counts.
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
      line.remove_suffix(1);
    transfer.statusLine_ = std::string(line);
    // Bytes of an earlier reply must neither count towards the limit nor mix with the next body.
    transfer.body_.clear();
  }
  return bytes;
}

detail::WebReply WebTransfer::Complete(CURLcode code) {
  long status = 0;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  // Tested before the general failure branch, which would otherwise report the refused write as an
  // unexplained error.
  if (overLimit_ || code == CURLE_FILESIZE_EXCEEDED)
    return detail::ConnectionFailure(SizeLimitError(state_->limits.maxBytes), status);
  if (code != CURLE_OK)
    return detail::ConnectionFailure(ConnectionErrorText(code, errorBuffer_), status);

  detail::WebReply reply;
  reply.responseCode = status;
  reply.body = std::move(body_);
  // Any finished reply below 400 is a success, including a 304.
  if (status >= 400) {
    reply.result = WebResult::ProtocolError;
    reply.error = statusLine_.empty() ? "HTTP " + std::to_string(status) : statusLine_;
  } else {
    reply.result = WebResult::Success;
  }
  if (state_->kind == detail::WebRequestKind::Texture) {
    // An error page is decoded too: it may well be a picture.
    DecodedTexture decoded = DecodeTexture(reply.body, state_->limits.maxPixels);
    reply.texture = std::move(decoded.texture);
    // Only a success is downgraded: a 404 page that is no picture stays a ProtocolError and keeps
    // its status line as the error.
    if (!reply.texture && reply.result == WebResult::Success) {
      reply.result = WebResult::DataProcessingError;
      reply.error = std::move(decoded.error);
    }
  }
  return reply;
}

}  // namespace engine
