#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/web_request_state.h"

namespace engine {

// One background thread running every transfer of a web client through a libcurl multi handle.
// Finished requests are published through their shared state; nothing here touches the engine.
class WebWorker {
 public:
  WebWorker();
  WebWorker(const WebWorker&) = delete;
  WebWorker& operator=(const WebWorker&) = delete;
  ~WebWorker();

  void Submit(std::shared_ptr<detail::WebRequestState> state);
  // Makes the thread look at abort requests now rather than at its next poll.
  void Wake();
  // Ends every request still queued or running as aborted, then joins the thread. The worker
  // takes no further requests: later submissions end as aborted at once.
  void Stop();

  // Requests queued or running.
  size_t pendingCount() const { return pending_.load(); }

 private:
  void Run();

  void* multi_ = nullptr;  // CURLM, kept out of this header
  std::mutex mutex_;
  std::vector<std::shared_ptr<detail::WebRequestState>> queue_;
  bool stopping_ = false;
  std::atomic<size_t> pending_{0};
  std::thread thread_;
};

}  // namespace engine
