#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/assets/texture.h"
#include "engine/net/web_request.h"

namespace engine {

class WebWorker;

namespace detail {

enum class WebRequestKind { Text, Texture };

inline constexpr const char* kRequestAborted = "Request aborted";

// The outcome of a request, as the worker hands it over.
struct WebReply {
  WebResult result = WebResult::InProgress;
  long responseCode = 0;
  std::string error;
  std::string body;
  std::shared_ptr<Texture2D> texture;
};

inline WebReply ConnectionFailure(std::string error, long responseCode = 0) {
  WebReply reply;
  reply.result = WebResult::ConnectionError;
  reply.responseCode = responseCode;
  reply.error = std::move(error);
  return reply;
}

// Shared by a request, its awaitables and the worker. The address, kind and limits are fixed
// once the request is sent; the reply is written once, by whoever finishes the request, before
// `done` is raised, and is read-only afterwards.
struct WebRequestState {
  WebRequestState(std::string address, WebRequestKind requestKind)
      : url(std::move(address)), kind(requestKind) {}

  void Finish(WebReply outcome) {
    reply = std::move(outcome);
    done.store(true, std::memory_order_release);
  }
  bool Done() const { return done.load(std::memory_order_acquire); }

  const std::string url;
  const WebRequestKind kind;
  WebRequestLimits limits;
  std::atomic<bool> abortRequested{false};
  std::atomic<bool> done{false};
  WebReply reply;

  // Main thread only.
  bool sent = false;
  std::weak_ptr<WebWorker> worker;
};

}  // namespace detail
}  // namespace engine
