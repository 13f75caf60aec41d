#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <httplib.h>
#pragma GCC diagnostic pop

namespace nettest {

// An HTTP server on 127.0.0.1, at a free port, for the length of one test. `/hang` holds its
// reply until the server is destroyed (or for at most 10 s).
class TestHttpServer {
 public:
  TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  ~TestHttpServer();

  httplib::Server& server() { return server_; }
  std::string Url(std::string_view path) const;
  int port() const { return port_; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
};

// A local port that refuses every connection: bound, but never listening.
class RefusingPort {
 public:
  RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  ~RefusingPort();
  int port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// A picture encoded as PNG, for servers to reply with: `rgba` rows, top row first.
std::string PngBytes(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace nettest
