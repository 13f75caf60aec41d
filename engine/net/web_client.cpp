#include "engine/net/web_client.h"

#include "engine/net/web_worker.h"

namespace engine {

WebClient::WebClient() : worker_(std::make_shared<WebWorker>()) {}

WebClient::~WebClient() {
  worker_->Stop();
}

WebClient& WebClient::Of(Engine& engine) {
  if (auto* client = engine.GetSystem<WebClient>()) return *client;
  auto client = std::make_unique<WebClient>();
  WebClient& ref = *client;
  engine.AddSystem(std::move(client));
  return ref;
}

size_t WebClient::pendingCount() const {
  return worker_->pendingCount();
}

}  // namespace engine
