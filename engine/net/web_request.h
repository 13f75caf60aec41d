#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/texture.h"
#include "engine/core/routine.h"

namespace engine {

class Engine;
class WebClient;

namespace detail {
struct WebRequestState;
}

// How a request ended. A reply with an HTTP error status is a finished reply (ProtocolError,
// with its body); no reply at all — refused, unresolved, timed out, cut off, aborted or not an
// http(s) address — is a ConnectionError. A finished picture request whose body does not decode
// is a DataProcessingError.
enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// Bounds of one request, so that no reply can stall the game or exhaust memory.
struct WebRequestLimits {
  double timeoutSeconds = 10;         // whole transfer, redirects included
  double connectTimeoutSeconds = 5;   // each connection
  size_t maxBytes = size_t{8} << 20;  // reply body; a longer reply is cut off as a failure
  int maxRedirects = 5;
  int64_t maxPixels = int64_t{4096} * 4096;  // decoded picture size (width * height)
};

// The received body of a finished request. Empty while the request runs and after a connection
// error.
class DownloadHandler {
 public:
  const std::string& text() const;
  // The picture, for requests made with GetTexture; null when there is none or it did not decode.
  const std::shared_ptr<Texture2D>& texture() const;

 private:
  friend class WebRequest;
  explicit DownloadHandler(const detail::WebRequestState* state) : state_(state) {}
  const detail::WebRequestState* state_;
};

// What SendWebRequest returns. Awaitable in a routine: `co_await request.SendWebRequest(engine)`
// resumes on the first frame after the request has ended.
class WebRequestAsyncOperation : public WaitUntil {
 public:
  bool isDone() const;

 private:
  friend class WebRequest;
  explicit WebRequestAsyncOperation(std::shared_ptr<const detail::WebRequestState> state);
  std::shared_ptr<const detail::WebRequestState> state_;
};

// An HTTP GET, run on the web client's worker thread; the main thread only polls it.
//
//   auto request = WebRequest::Get(url);
//   co_await request.SendWebRequest(engine());
//   if (request.result() != WebResult::ConnectionError) use(request.downloadHandler().text());
//
// Only http and https addresses are fetched. Destroying a request that is still running aborts
// its transfer.
class WebRequest {
 public:
  static WebRequest Get(std::string url);
  // The body is decoded (PNG or JPEG) on the worker into an RGBA texture.
  static WebRequest GetTexture(std::string url);

  WebRequest(WebRequest&&) noexcept;
  WebRequest& operator=(WebRequest&&) noexcept;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

  // Bounds take effect when the request is sent; later changes are ignored.
  void SetTimeout(double seconds);
  void SetConnectTimeout(double seconds);
  void SetMaxBytes(size_t bytes);
  void SetMaxRedirects(int count);
  void SetMaxPixels(int64_t pixels);
  WebRequestLimits limits() const;

  // Starts the transfer on the engine's web client (added to the engine on first use). An
  // address that is not http or https ends the request at once, with no transfer. Sending again
  // does not start a second transfer.
  WebRequestAsyncOperation SendWebRequest(Engine& engine);
  WebRequestAsyncOperation SendWebRequest(WebClient& client);
  // Ends a running request as a connection error ("Request aborted").
  void Abort();

  // For routines: co_await request.Wait();
  WaitUntil Wait() const;

  const std::string& url() const;
  bool isDone() const;
  WebResult result() const;
  // The HTTP status of the last reply; 0 when no reply arrived.
  long responseCode() const;
  // Empty on success; otherwise what went wrong ("Cannot connect to destination host",
  // "Request timeout", "HTTP/1.1 404 Not Found", ...).
  const std::string& error() const;
  DownloadHandler downloadHandler() const;

 private:
  explicit WebRequest(std::shared_ptr<detail::WebRequestState> state);
  void AbortIfRunning();
  std::shared_ptr<detail::WebRequestState> state_;
};

const char* WebResultName(WebResult result);

}  // namespace engine
