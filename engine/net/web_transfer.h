#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

#include "engine/net/web_request_state.h"

namespace engine {

// One request's libcurl transfer: the easy handle set up with the request's bounds, and the body
// and status line received so far. Lives on the worker thread.
class WebTransfer {
 public:
  explicit WebTransfer(std::shared_ptr<detail::WebRequestState> state);
  WebTransfer(const WebTransfer&) = delete;
  WebTransfer& operator=(const WebTransfer&) = delete;
  ~WebTransfer();

  // Null when libcurl could not make a handle.
  CURL* handle() const { return easy_; }
  detail::WebRequestState& state() const { return *state_; }

  // The request's outcome once libcurl reports the transfer over; pictures are decoded here.
  detail::WebReply Complete(CURLcode code);

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  void Configure();

  std::shared_ptr<detail::WebRequestState> state_;
  CURL* easy_ = nullptr;
  std::string body_;
  std::string statusLine_;
  bool overLimit_ = false;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
