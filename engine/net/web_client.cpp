/*
 * Starts out with one shared worker, stops it on destruction and forwards the pending count.
 */
#include "engine/net/web_client.h"

#include "engine/net/web_worker.h"

namespace engine {

WebClient::WebClient() : worker_(std::make_shared<WebWorker>()) {}

WebClient::~WebClient() {
  worker_->Stop();
}

size_t WebClient::pendingCount() const {
  return worker_->pendingCount();
}

}  // namespace engine
