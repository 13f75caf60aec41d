/*
 * Tests web requests end to end against a local HTTP server: their outcomes, limits, redirects,
 * aborts, and how coroutines resume after them. The fixture registers a path for each kind of
 * reply, and the tests send requests and then drive engine frames in real time until the state
 * they expect appears. Requests report through `isDone`, `result` and the download handler, while
 * the client's `pendingCount` shows whether transfers are still running. Paths that never answer
 * in time, such as `/hang`, keep a request in flight long enough to abort it or to destroy its
 * owner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/net/web_client.h"
#include "engine/net/web_request.h"
#include "test_http_server.h"

using engine::Engine;
using engine::Routine;
using engine::Texture2D;
using engine::WebClient;
using engine::WebRequest;
using engine::WebResult;

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  std::string png;
};

// Gives neighbouring pixels different values in all four channels, so swapped channels, swapped
// axes or a lost alpha show up in a comparison. Pixel (2, 1) becomes 80, 60, 3, 253. In larger
// pictures the casts wrap: x = 39 gives 1560, stored as 24.
Picture MakePicture(int width, int height) {
  Picture picture{width, height, {}, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (uint8_t c : {uint8_t(x * 40), uint8_t(y * 60), uint8_t(x + y), uint8_t(255 - x)})
        picture.rgba.push_back(c);
  picture.png = nettest::PngBytes(width, height, picture.rgba);
  return picture;
}

// Drives frames (5 ms apart in real time) until the condition holds; false after 5 s.
bool FrameUntil(Engine& engine, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The condition is tested before the clock and before the first frame, so one that already holds
  // costs no frame, and one met by the last frame still counts.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Its routines record their progress in `marks`, which they share when both run on one component,
// so the order of entries from different routines depends on when the replies arrive.
class Fetcher : public engine::Behaviour {
  SB_COMPONENT(Fetcher, engine::Behaviour)
 public:
  std::vector<std::string> marks;
  std::shared_ptr<Texture2D> texture;

  // The address is taken by value because the coroutine frame keeps its own copy. A reference to
  // the caller's temporary string would dangle after the first suspension.
  Routine FetchPicture(std::string url) {
    auto request = WebRequest::GetTexture(std::move(url));
    marks.push_back("sent");
    // `request` lives in the coroutine frame while the routine is suspended, so destroying the
    // routine destroys the request as well.
    co_await request.SendWebRequest(engine());
    marks.push_back(engine::WebResultName(request.result()));
    texture = request.downloadHandler().texture();
  }
  // Covers both ways to wait: `Wait()` on a request sent earlier, and awaiting what
  // `SendWebRequest` returns. The second request is not created until the first has ended.
  Routine FetchTextTwice(std::string url) {
    auto first = WebRequest::Get(url);
    first.SendWebRequest(engine());
    co_await first.Wait();
    marks.push_back(first.downloadHandler().text());
    auto second = WebRequest::Get(url);
    co_await second.SendWebRequest(engine());
    marks.push_back(second.downloadHandler().text());
  }
};
SB_DEFINE_COMPONENT(Fetcher);

constexpr size_t kSmallLimit = 1000;

struct WebRequestFixture : ::testing::Test {
  WebRequestFixture() {
    auto& http = server.server();
    http.Get("/link", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("market://details?id=promo", "text/plain");
    });
    http.Get("/picture", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(picture.png, "image/png");
    });
    http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    http.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("server fault", "text/plain");
    });
    http.Get("/picture-with-404", [this](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content(picture.png, "image/png");
    });
    http.Get("/not-a-picture", [](const httplib::Request&, httplib::Response& res) {
      // The header claims a PNG but the body is HTML, so a client that trusted the content type
      // would report the wrong outcome.
      res.set_content("<html>this is not a picture</html>", "image/png");
    });
    http.Get("/empty", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("", "image/png");
    });
    http.Get("/large-picture", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(largePicture.png, "image/png");
    });
    http.Get("/huge-announced", [](const httplib::Request&, httplib::Response& res) {
      // `set_content` sends the length in the header, so the client can learn that 4000 bytes are
      // coming before it reads the body.
      res.set_content(std::string(4 * kSmallLimit, 'x'), "application/octet-stream");
    });
    http.Get("/huge-streamed", [](const httplib::Request&, httplib::Response& res) {
      // A chunked reply announces no length. The provider is called again with a growing offset
      // and writes 100 bytes a time up to 4000, so a limit of 1000 is only found to be exceeded
      // while receiving, at the eleventh chunk.
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 4 * kSmallLimit) {
          sink.done();
          return true;
        }
        const std::string chunk(100, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    http.Get("/redirect",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/link"); });
    http.Get("/redirect-loop", [](const httplib::Request&, httplib::Response& res) {
      // The target is the same path, so only the client's own redirect limit can end the chain.
      res.set_redirect("/redirect-loop");
    });
    http.Get("/redirect-to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
  }

  // The order of these members matters. Handlers read the pictures from server threads, so the
  // pictures are declared before the server and destroyed after it has joined its thread. The
  // engine comes last and is destroyed first, which ends its requests while the server still
  // exists.
  Picture picture = MakePicture(3, 2);
  Picture largePicture = MakePicture(40, 40);
  nettest::TestHttpServer server;
  nettest::RefusingPort refusing;
  Engine engine;
};

// One request and the outcome it should have. A zero `timeout`, `maxBytes` or `maxPixels` leaves
// that setting of the request untouched, since the setter is then not called.
struct OutcomeCase {
  const char* name;
  bool texture;
  std::string path;  // on the test server; empty: the refusing port
  WebResult result;
  long responseCode;
  std::string error;  // the start of it
  std::string text;
  bool hasTexture = false;
  double timeout = 0;
  size_t maxBytes = 0;
  int64_t maxPixels = 0;
};

// Sends all cases before driving any frame, so they overlap in one client, and a slow or failing
// request must not delay the others or change their outcomes.
TEST_F(WebRequestFixture, RequestsRunSideBySideAndEndWithTheirOutcome) {
  const std::string link = "market://details?id=promo";
  // The body stays readable as text after an error status or a failed decode, whereas a reply cut
  // off by the size limit leaves no text. The large picture has 40 * 40 = 1600 pixels, over its
  // limit of 1000. Failed redirects keep the 302 of the last reply, and a request that got no
  // reply has code 0.
  const std::vector<OutcomeCase> cases = {
      {"text", false, "/link", WebResult::Success, 200, "", link},
      {"picture", true, "/picture", WebResult::Success, 200, "", picture.png, true},
      {"not found", false, "/missing", WebResult::ProtocolError, 404, "HTTP/1.1 404 Not Found",
       "no such page"},
      {"server fault", false, "/broken", WebResult::ProtocolError, 500, "HTTP/1.1 500",
       "server fault"},
      {"error status with a picture", true, "/picture-with-404", WebResult::ProtocolError, 404,
       "HTTP/1.1 404", picture.png, true},
      {"not a picture", true, "/not-a-picture", WebResult::DataProcessingError, 200,
       "Cannot decode the picture", "<html>this is not a picture</html>"},
      {"empty picture", true, "/empty", WebResult::DataProcessingError, 200,
       "Cannot decode the picture", ""},
      {"picture over the pixel limit", true, "/large-picture", WebResult::DataProcessingError, 200,
       "Cannot decode the picture: 40x40", largePicture.png, false, 0, 0, 1000},
      {"refused", false, "", WebResult::ConnectionError, 0, "Cannot connect to destination host",
       ""},
      {"slow reply", false, "/hang", WebResult::ConnectionError, 0, "Request timeout", "", false,
       0.3},
      {"announced reply over the size limit", false, "/huge-announced", WebResult::ConnectionError,
       200, "The reply is larger than the limit of 1000 bytes", "", false, 0, kSmallLimit},
      {"streamed reply over the size limit", false, "/huge-streamed", WebResult::ConnectionError,
       200, "The reply is larger than the limit of 1000 bytes", "", false, 0, kSmallLimit},
      {"picture over the size limit", true, "/picture", WebResult::ConnectionError, 200,
       "The reply is larger than the limit of 10 bytes", "", false, 0, 10},
      {"redirect", false, "/redirect", WebResult::Success, 200, "", link},
      {"redirect loop", false, "/redirect-loop", WebResult::ConnectionError, 302,
       "Redirect limit exceeded", ""},
      {"redirect to a file", false, "/redirect-to-file", WebResult::ConnectionError, 302,
       "Unsupported Protocol", ""},
  };

  // Growth of the vector relocates requests that were already sent, so their outcomes must not
  // depend on the address of the `WebRequest` object.
  std::vector<WebRequest> requests;
  for (const auto& c : cases) {
    const std::string url = c.path.empty()
                                ? "http://127.0.0.1:" + std::to_string(refusing.port()) + "/link"
                                : server.Url(c.path);
    requests.push_back(c.texture ? WebRequest::GetTexture(url) : WebRequest::Get(url));
    if (c.timeout > 0) requests.back().SetTimeout(c.timeout);
    if (c.maxBytes > 0) requests.back().SetMaxBytes(c.maxBytes);
    if (c.maxPixels > 0) requests.back().SetMaxPixels(c.maxPixels);
    requests.back().SendWebRequest(engine);
  }
  // The 5 s allowed here is shorter than the 10 s for which `/hang` holds its reply, so the slow
  // case can only finish in time through its own 0.3 s timeout.
  ASSERT_TRUE(FrameUntil(engine, [&] {
    for (const auto& r : requests)
      if (!r.isDone()) return false;
    return true;
  }));
  // The worker lets go of a transfer just after publishing its outcome.
  EXPECT_TRUE(FrameUntil(engine, [&] { return engine.Service<WebClient>().pendingCount() == 0; }));

  for (size_t i = 0; i < cases.size(); ++i) {
    const OutcomeCase& c = cases[i];
    const WebRequest& r = requests[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::WebResultName(r.result()), std::string(engine::WebResultName(c.result)));
    EXPECT_EQ(r.responseCode(), c.responseCode);
    // An expected error is compared as a prefix, so the rest of the message may vary. An empty
    // expectation demands an empty error, which a prefix comparison would not check.
    if (c.error.empty())
      EXPECT_EQ(r.error(), "");
    else
      EXPECT_EQ(r.error().substr(0, c.error.size()), c.error) << r.error();
    EXPECT_EQ(r.downloadHandler().text(), c.text);
    const auto& texture = r.downloadHandler().texture();
    ASSERT_EQ(texture != nullptr, c.hasTexture);
    // Both cases that expect a texture serve the 3x2 `picture`, so its size and pixels are the
    // reference.
    if (texture) {
      EXPECT_EQ(texture->width(), picture.width);
      EXPECT_EQ(texture->height(), picture.height);
      EXPECT_EQ(texture->pixels(), picture.rgba);
    }
  }
}

TEST_F(WebRequestFixture, RoutinesResumeOnTheFirstFrameAfterTheReply) {
  auto& fetcher = engine.CreateObject("Tile").AddComponent<Fetcher>();
  fetcher.StartCoroutine(fetcher.FetchPicture(server.Url("/picture")));
  fetcher.StartCoroutine(fetcher.FetchTextTwice(server.Url("/link")));
  // `StartCoroutine` runs each routine up to its first suspension, before any frame. Only
  // `FetchPicture` adds a mark on that stretch, hence the single entry.
  EXPECT_EQ(fetcher.marks, std::vector<std::string>{"sent"}) << "sending never waits for the reply";

  // The four marks are "sent" and "Success" from the picture, and the link text twice.
  ASSERT_TRUE(FrameUntil(engine, [&] { return fetcher.marks.size() == 4; }));
  EXPECT_EQ(engine.routines().Count(), 0u);
  // The two routines may interleave in different ways from run to run, so the marks are searched
  // and counted instead of compared as a list.
  EXPECT_NE(std::find(fetcher.marks.begin(), fetcher.marks.end(), "Success"), fetcher.marks.end());
  EXPECT_EQ(std::count(fetcher.marks.begin(), fetcher.marks.end(), "market://details?id=promo"), 2);
  ASSERT_NE(fetcher.texture, nullptr);
  EXPECT_EQ(fetcher.texture->pixels(), picture.rgba);
}

TEST_F(WebRequestFixture, AddressesThatAreNotHttpEndAtOnceWithoutATransfer) {
  const std::string port = std::to_string(server.port());
  // An address with a scheme other than HTTP is unsupported, while one without a scheme is
  // malformed. The bare address names a page that the running server does have, so only its
  // missing scheme can make it fail.
  const struct {
    std::string url;
    const char* error;
  } cases[] = {
      {"ftp://127.0.0.1:" + port + "/link", "Unsupported Protocol"},
      {"file:///etc/hostname", "Unsupported Protocol"},
      {"gopher://127.0.0.1:" + port + "/", "Unsupported Protocol"},
      {"127.0.0.1:" + port + "/link", "Malformed URL"},
      {"", "Malformed URL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto request = WebRequest::GetTexture(c.url);
    auto operation = request.SendWebRequest(engine);
    // No frame has run since sending, so the outcome must have been settled inside
    // `SendWebRequest` itself.
    EXPECT_TRUE(operation.isDone());
    EXPECT_EQ(request.result(), WebResult::ConnectionError);
    EXPECT_EQ(request.error(), c.error);
    EXPECT_EQ(request.responseCode(), 0);
    EXPECT_EQ(engine.Service<WebClient>().pendingCount(), 0u);
  }
}

TEST_F(WebRequestFixture, AbortEndsARunningRequestAsAConnectionError) {
  auto running = WebRequest::Get(server.Url("/hang"));
  running.SendWebRequest(engine);
  EXPECT_FALSE(running.isDone());
  EXPECT_EQ(running.result(), WebResult::InProgress);
  EXPECT_EQ(running.downloadHandler().text(), "");
  engine.Frame();
  running.Abort();
  // The abort need not be complete when `Abort` returns, so frames are driven until the request
  // reports its end.
  ASSERT_TRUE(FrameUntil(engine, [&] { return running.isDone(); }));
  EXPECT_EQ(running.result(), WebResult::ConnectionError);
  EXPECT_EQ(running.error(), "Request aborted");

  auto unsent = WebRequest::Get(server.Url("/link"));
  // An abort before sending is remembered: the later send finishes at once, with the same error
  // and without starting a transfer.
  unsent.Abort();
  unsent.SendWebRequest(engine);
  EXPECT_TRUE(unsent.isDone());
  EXPECT_EQ(unsent.error(), "Request aborted");
  EXPECT_EQ(engine.Service<WebClient>().pendingCount(), 0u);
}

TEST_F(WebRequestFixture, ARoutineEndedMidRequestAbortsItsTransfer) {
  auto& fetcher = engine.CreateObject("Tile").AddComponent<Fetcher>();
  fetcher.StartCoroutine(fetcher.FetchPicture(server.Url("/hang")));
  {
    // This request has no routine. Leaving the block destroys its only owner while the server is
    // still holding the reply.
    auto dropped = WebRequest::Get(server.Url("/hang"));
    dropped.SendWebRequest(engine);
  }
  // Two transfers were started, so a count of one means that the dropped request is gone and the
  // routine's is still running.
  ASSERT_TRUE(FrameUntil(engine, [&] { return engine.Service<WebClient>().pendingCount() == 1; }))
      << "the server holds its reply: only an abort ends these requests";
  EXPECT_EQ(fetcher.marks, std::vector<std::string>{"sent"});
  // Deactivating the object ends its routines, and with the coroutine frame goes the request that
  // it owns.
  fetcher.gameObject().SetActive(false);
  ASSERT_TRUE(FrameUntil(engine, [&] { return engine.Service<WebClient>().pendingCount() == 0; }));
  // No new mark means that the routine was destroyed without being resumed to see the aborted
  // result.
  EXPECT_EQ(fetcher.marks, std::vector<std::string>{"sent"});
}

TEST_F(WebRequestFixture, DestroyingTheEngineEndsRequestsInFlight) {
  // A separate engine on the heap can be destroyed in mid-test, while the server and the requests
  // made here live on.
  auto local = std::make_unique<Engine>();
  auto& fetcher = local->CreateObject("Tile").AddComponent<Fetcher>();
  fetcher.StartCoroutine(fetcher.FetchPicture(server.Url("/hang")));
  auto outliving = WebRequest::GetTexture(server.Url("/hang"));
  auto operation = outliving.SendWebRequest(*local);
  local->Frame();

  local.reset();  // returns without waiting for the server's reply
  // The operation and the request are read after their engine is gone, so their shared outcome
  // must not live in the client.
  EXPECT_TRUE(operation.isDone());
  EXPECT_EQ(outliving.result(), WebResult::ConnectionError);
  EXPECT_EQ(outliving.error(), "Request aborted");
  outliving.Abort();  // harmless once the client is gone
}

}  // namespace
