/*
 * Runs transfers on one background thread around a libcurl multi handle. Submit puts a request in
 * a queue guarded by the mutex and wakes the thread; Run takes the queue over, drives the
 * transfers, and finishes each request through its shared state. Stop raises a flag under the same
 * mutex, and the thread then ends what is left as aborted before it is joined.
 */
#include "engine/net/web_worker.h"

#include <curl/curl.h>

#include <iterator>
#include <unordered_map>

#include "engine/net/web_transfer.h"

namespace engine {

namespace {
CURLM* Multi(void* handle) {
  return static_cast<CURLM*>(handle);
}

// Upper bound of one wait for network activity; wake-ups cut it short.
constexpr int kPollMilliseconds = 1000;
}  // namespace

WebWorker::WebWorker() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  // Started last, because Run reads the multi handle at once.
  thread_ = std::thread([this] { Run(); });
}

WebWorker::~WebWorker() {
  // The thread must be gone before the multi handle it uses is cleaned up.
  Stop();
  curl_multi_cleanup(Multi(multi_));
  curl_global_cleanup();
}

void WebWorker::Submit(std::shared_ptr<detail::WebRequestState> state) {
  bool accepted = false;
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      // Queued and counted under one lock, so the thread cannot finish the request and lower the
      // unsigned count before it was raised.
      queue_.push_back(state);
      ++pending_;
      accepted = true;
    }
  }
  if (!accepted) {
    state->Finish(detail::ConnectionFailure(detail::kRequestAborted));
    return;
  }
  Wake();
}

void WebWorker::Wake() {
  // A wake-up sent while the thread is not polling makes its next poll return at once, so a
  // request queued just before the poll is not left waiting.
  curl_multi_wakeup(Multi(multi_));
}

void WebWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  Wake();
  if (thread_.joinable()) thread_.join();
}

void WebWorker::Run() {
  CURLM* multi = Multi(multi_);
  std::unordered_map<CURL*, std::unique_ptr<WebTransfer>> running;
  // The handle leaves the multi handle before erasing its entry destroys it. It is passed by
  // value, as callers pass the key of the very entry being erased.
  auto finish = [&](CURL* easy, detail::WebReply reply) {
    curl_multi_remove_handle(multi, easy);
    running.at(easy)->state().Finish(std::move(reply));
    running.erase(easy);
    --pending_;
  };

  for (;;) {
    std::vector<std::shared_ptr<detail::WebRequestState>> incoming;
    bool stop = false;
    {
      std::lock_guard lock(mutex_);
      // Queue and stop flag are read under one lock: once stop is seen, Submit accepts nothing
      // more, so this batch is the last.
      incoming.swap(queue_);
      stop = stopping_;
    }
    for (auto& state : incoming) {
      if (stop || state->abortRequested) {
        state->Finish(detail::ConnectionFailure(detail::kRequestAborted));
        --pending_;
        continue;
      }
      auto transfer = std::make_unique<WebTransfer>(state);
      CURL* easy = transfer->handle();
      if (!easy || curl_multi_add_handle(multi, easy) != CURLM_OK) {
        state->Finish(detail::ConnectionFailure("Cannot start the transfer"));
        --pending_;
        continue;
      }
      running.emplace(easy, std::move(transfer));
    }
    if (stop) break;

    int active = 0;
    curl_multi_perform(multi, &active);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      // Copied out first, since the message is no longer valid once its handle is removed.
      CURL* easy = message->easy_handle;
      const CURLcode code = message->data.result;
      finish(easy, running.at(easy)->Complete(code));
    }
    for (auto it = running.begin(); it != running.end();) {
      // Taken before finish can erase the current entry.
      auto next = std::next(it);
      if (it->second->state().abortRequested)
        finish(it->first, detail::ConnectionFailure(detail::kRequestAborted));
      it = next;
    }
    curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
  }

  while (!running.empty())
    finish(running.begin()->first, detail::ConnectionFailure(detail::kRequestAborted));
}

}  // namespace engine
