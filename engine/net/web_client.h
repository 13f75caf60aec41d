#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/engine.h"

namespace engine {

class WebWorker;

// The engine's web requests: one worker thread that runs every transfer, so that no frame ever
// waits on the network. Requests reach it through WebRequest::SendWebRequest. Destroying it ends
// every request still running as aborted and joins the worker.
class WebClient final : public EngineSystem {
 public:
  WebClient();
  ~WebClient() override;

  // Requests sent and not yet ended.
  size_t pendingCount() const;

 private:
  friend class WebRequest;
  std::shared_ptr<WebWorker> worker_;
};

}  // namespace engine
