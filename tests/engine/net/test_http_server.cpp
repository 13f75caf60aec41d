/*
 * Runs a real HTTP server on a background thread for network tests, and supplies a port that
 * refuses connections and PNG bytes to reply with. The constructor returns only once the listener
 * is running. The `/hang` handler and the destructor share `stopping_` under the mutex, which is
 * how held replies are let go before the thread is joined.
 */
#include "test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace nettest {

TestHttpServer::TestHttpServer() {
  // The requests go to 127.0.0.1 only, never through a proxy of the environment.
  setenv("no_proxy", "127.0.0.1", 1);
  setenv("NO_PROXY", "127.0.0.1", 1);
  server_.set_keep_alive_timeout(1);
  server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    // Waiting releases the mutex, so several `/hang` requests can be held at once and the
    // destructor can still take the lock. The predicate covers a request that arrives after
    // `stopping_` was set.
    released_.wait_for(lock, std::chrono::seconds(10), [this] { return stopping_; });
    res.set_content("late", "text/plain");
  });
  port_ = server_.bind_to_any_port("127.0.0.1");
  // Throwing before the thread starts leaves no joinable thread behind, whose destructor would
  // terminate the program.
  if (port_ <= 0) throw std::runtime_error("cannot bind a local port");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // `stop()` has no effect on a server that is not running yet, so a very short test could
  // otherwise join a thread that goes on listening.
  while (!server_.is_running())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestHttpServer::~TestHttpServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Held replies must be released before the join, or the listening thread would wait for their
  // handlers, up to 10 s.
  released_.notify_all();
  server_.stop();
  thread_.join();
}

std::string TestHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

RefusingPort::RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which `getsockname` then reads back into `address`.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("cannot bind a local port");
  port_ = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
  if (socket_ >= 0) ::close(socket_);
}

std::string PngBytes(int width, int height, const std::vector<uint8_t>& rgba) {
  std::string png;
  // The callback may run several times, so it appends. Rows are tightly packed: a 3x2 picture
  // needs 3 * 2 * 4 = 24 bytes in `rgba`.
  stbi_write_png_to_func(
      [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
      },
      &png, width, height, 4, rgba.data(), width * 4);
  return png;
}

}  // namespace nettest
