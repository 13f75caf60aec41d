// Cross-promotion against a local HTTP server: the list's downloads, the tiles, hostile replies
// and the links the tiles open.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/net/test_http_server.h"
#include "engine/services.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "game/ads/cp_manager.h"
#include "game/ads/load_cp.h"

namespace {

using silverback::cpManager;
using silverback::LoadCp;
using Links = cpManager::Links;

// Builds a real PNG whose bytes all have the same value, four per pixel: 4 by 3 gives 48 bytes.
// Tests tell pictures apart by their width, so the shade carries no meaning for them.
std::string Png(int width, int height, uint8_t shade) {
  return nettest::PngBytes(
      width, height,
      std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, shade));
}

// Runs the promotion list and its tiles against a server inside the test process. The handlers run
// on the server's side while the test drives frames, so what both touch is either behind a mutex
// or atomic.
class CrossPromotion : public ::testing::Test {
 protected:
  CrossPromotion() {
    engine::InstallServices(engine);
    Serve("/dino/tile.png", "image/png", Png(4, 3, 90));
    Serve("/dino/link.txt", "text/plain", "https://store.example/dino");
    // The shark entry answers with error statuses but usable bodies, a valid picture with 500 and
    // a link with 404, so a test can tell whether the status or the body decides.
    Serve("/shark/tile.png", "image/png", Png(2, 2, 200), 500);
    Serve("/shark/link.txt", "text/plain", "https://store.example/shark-moved", 404);
    Serve("/status.txt", "text/plain", "1.25\n");
    Serve("/banner.txt", "text/plain", "on");
    Serve("/not-a-picture.png", "image/png", "<html>this is not a picture</html>");
    // Three bodies that must not be taken over: 3 MiB that is no picture, a genuine picture of
    // 1,100,000 pixels, and a link of more than 10,000 characters.
    Serve("/huge.png", "image/png", std::string(size_t{3} << 20, 'x'));
    Serve("/too-many-pixels.png", "image/png", Png(1100, 1000, 7));
    Serve("/huge.txt", "text/plain", "https://store.example/" + std::string(10000, 'a'));
    // Counts the request before waiting, so a test can see that it has arrived while the reply is
    // still held back. The ten-second limit keeps a failing test from holding the handler for
    // good.
    server.server().Get("/gate.png", [this](const httplib::Request&, httplib::Response& res) {
      Count("/gate.png");
      std::unique_lock lock(gateMutex);
      gate.wait_for(lock, std::chrono::seconds(10), [this] { return gateOpen; });
      res.set_content(Png(3, 3, 40), "image/png");
    });
    // Waits for closing rather than gateOpen, so OpenGate does not release it and the reply stays
    // out for the whole test body. slowServed is set before the wait to tell the test that the
    // request is now being held.
    server.server().Get("/slow.png", [this](const httplib::Request& req, httplib::Response& res) {
      Count("/slow.png");
      slowServed = true;
      std::unique_lock lock(gateMutex);
      gate.wait_for(lock, std::chrono::seconds(10), [this] { return closing; });
      res.set_content(req.path, "text/plain");
    });
  }
  // Releases handlers that still wait before the members are destroyed; otherwise a held request
  // could sit out its full ten seconds while the test shuts down.
  ~CrossPromotion() override {
    {
      std::lock_guard lock(gateMutex);
      gateOpen = closing = true;
    }
    gate.notify_all();
  }

  // Registers a fixed reply that counts its requests. The body is copied into the handler, but
  // type is kept as a pointer, so callers must pass a string that outlives the server, such as a
  // literal.
  void Serve(const std::string& path, const char* type, std::string body, int status = 200) {
    server.server().Get(
        path, [this, path, type, body, status](const httplib::Request&, httplib::Response& res) {
          Count(path);
          res.status = status;
          res.set_content(body, type);
        });
  }
  void Count(const std::string& path) {
    std::lock_guard lock(hitsMutex);
    ++hits[path];
  }
  // Looking up a path that was never requested creates its counter at 0, so tests can ask for any
  // path and compare with zero.
  int Hits(const std::string& path) {
    std::lock_guard lock(hitsMutex);
    return hits[path];
  }
  // Leaves closing false: both held handlers wake up, but the one for /slow.png finds its own
  // condition unmet and goes on waiting.
  void OpenGate() {
    {
      std::lock_guard lock(gateMutex);
      gateOpen = true;
    }
    gate.notify_all();
  }

  std::string Url(const std::string& path) { return server.Url(path); }
  // Derives both addresses from the stem: "dino" gives /dino/link.txt and /dino/tile.png. The link
  // stays empty unless given, so a link found later must have been downloaded.
  Links Entry(const std::string& stem, const std::string& link = "") {
    Links entry;
    entry.name = stem;
    entry.TextUrl = Url("/" + stem + "/link.txt");
    entry.ImageUrl = Url("/" + stem + "/tile.png");
    entry.Link = link;
    return entry;
  }

  // The object is created inactive and switched on last, so the component has its list, flag and
  // addresses before it starts working. Filling in the fields after activation could let it begin
  // with an empty list.
  cpManager& CreateManager(std::vector<Links> links, bool backend = false) {
    engine::GameObject& object =
        engine.scenes().GetActiveScene().CreateObject("CrossPromotion", nullptr, false);
    auto& manager = object.AddComponent<cpManager>();
    manager._links = std::move(links);
    manager.isAdBackendCall = backend;
    manager.AdsStatusLink = Url("/status.txt");
    manager.bannerAdLink = Url("/banner.txt");
    object.SetActive(true);
    return manager;
  }

  // A tile: a raw image with its button and a frame as first child, inactive until shown.
  LoadCp& CreateTile(int32_t entry) {
    // The entry number is an index into the manager's list. The fields are set before the next
    // frame runs, and a test must run at least one frame before it looks at the tile.
    engine::GameObject& tile = engine.CreateObject("Tile");
    auto& image = tile.AddComponent<engine::RawImage>();
    tile.AddComponent<engine::Button>();
    engine.scenes().GetActiveScene().CreateObject("Frame", &tile.transform(), false);
    auto& loader = tile.AddComponent<LoadCp>();
    loader.CpID = entry;
    loader.YourRawImage = &image;
    return loader;
  }
  // A tile counts as shown only when all its parts agree: image enabled with a texture, button
  // usable, and frame active. The frame is found as child 0, which is why CreateTile adds it
  // first.
  static bool Showing(const LoadCp& tile) {
    const engine::RawImage& image = *tile.YourRawImage;
    return image.enabled() && image.texture &&
           image.GetComponent<engine::Button>()->IsInteractable() &&
           image.transform().GetChild(0)->gameObject().activeSelf();
  }
  // Not the opposite of Showing: a tile with, say, its frame on but its button off satisfies
  // neither, so a half-switched tile fails both kinds of check.
  static bool Hidden(const LoadCp& tile) {
    const engine::RawImage& image = *tile.YourRawImage;
    return !image.enabled() && !image.GetComponent<engine::Button>()->IsInteractable() &&
           !image.transform().GetChild(0)->gameObject().activeSelf();
  }

  // Frames, 2 ms apart in real time, until the condition holds; false after 5 s.
  bool FramesUntil(const std::function<bool()>& condition) {
    // The limit is in real time because replies come over real sockets, whose pace the engine's
    // clock does not control.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Members are destroyed in reverse order: the engine goes first, then the server, and only then
  // the counters, mutexes and flags that the server's handlers use. Moving the server above them
  // would let a handler touch members that are already gone.
  std::mutex hitsMutex;
  std::map<std::string, int> hits;
  std::mutex gateMutex;
  std::condition_variable gate;
  bool gateOpen = false;
  bool closing = false;
  // Atomic because the handler sets it while the test polls it without taking a lock.
  std::atomic<bool> slowServed{false};
  nettest::TestHttpServer server;
  nettest::RefusingPort refusing;
  engine::Engine engine;
};

TEST_F(CrossPromotion, PicturesAndLinksAreDownloadedOnceAndErrorRepliesAreUsed) {
  cpManager& manager = CreateManager({Entry("dino"), Entry("shark")});
  ASSERT_TRUE(FramesUntil([&] {
    return manager._links[0].CpTexture && manager._links[1].CpTexture &&
           !manager._links[1].Link.empty();
  }));
  EXPECT_EQ(manager._links[0].CpTexture->width(), 4);
  EXPECT_EQ(manager._links[0].Link, "https://store.example/dino");
  // Replies with an HTTP error status are replies all the same.
  EXPECT_EQ(manager._links[1].CpTexture->width(), 2);
  EXPECT_EQ(manager._links[1].Link, "https://store.example/shark-moved");
  EXPECT_TRUE(engine.log().Contains("https://store.example/dino"));

  // Tiles started now show their entries at once, without a request of their own.
  LoadCp& first = CreateTile(0);
  LoadCp& second = CreateTile(1);
  engine.Frame();
  EXPECT_TRUE(Showing(first));
  EXPECT_TRUE(Showing(second));
  EXPECT_EQ(first.YourRawImage->texture, manager._links[0].CpTexture);
  EXPECT_EQ(first.link, "https://store.example/dino");
  // Twenty more frames give an unwanted second request time to be sent before the counts are
  // checked.
  for (int i = 0; i < 20; ++i)
    engine.Frame();
  for (const char* path :
       {"/dino/tile.png", "/dino/link.txt", "/shark/tile.png", "/shark/link.txt"})
    EXPECT_EQ(Hits(path), 1) << path;
  // The status endpoints are asked only when the backend call is on.
  EXPECT_EQ(Hits("/status.txt"), 0);
  EXPECT_EQ(Hits("/banner.txt"), 0);
}

TEST_F(CrossPromotion, ATileStaysHiddenUntilItsPictureArrives) {
  Links entry = Entry("dino");
  entry.ImageUrl = Url("/gate.png");
  cpManager& manager = CreateManager({entry});
  // Two tiles of the same entry, started before the list has the picture: each asks itself.
  LoadCp& first = CreateTile(0);
  LoadCp& second = CreateTile(0);
  // Three requests are expected: one from the manager and one from each of the two tiles. Waiting
  // for all of them makes sure that each is held at the gate when the tiles are checked.
  ASSERT_TRUE(FramesUntil([&] { return Hits("/gate.png") == 3; }));
  for (int i = 0; i < 10; ++i)
    engine.Frame();
  EXPECT_TRUE(Hidden(first));
  EXPECT_TRUE(Hidden(second));

  OpenGate();
  ASSERT_TRUE(FramesUntil([&] { return Showing(first) && Showing(second); }));
  // The last download to finish is the entry's; each tile keeps the picture it shows.
  ASSERT_TRUE(FramesUntil([&] { return Hits("/gate.png") == 3 && manager._links[0].CpTexture; }));
  for (int i = 0; i < 20; ++i)
    engine.Frame();
  EXPECT_TRUE(Showing(first));
  EXPECT_TRUE(Showing(second));
  EXPECT_TRUE(manager._links[0].CpTexture);
  EXPECT_EQ(manager._links[0].CpTexture->width(), 3);
}

// Requests to a refusing port must change neither picture nor link. The tile still takes over the
// link given in the scene, although it has no picture to show.
TEST_F(CrossPromotion, ConnectionErrorsLeaveTheEntryAsItWas) {
  Links unreachable;
  unreachable.TextUrl = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/link.txt";
  unreachable.ImageUrl = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/tile.png";
  unreachable.Link = "https://store.example/given";
  // The walk goes in order: once the entry after it has its picture, its request has ended.
  cpManager& manager = CreateManager({unreachable, Entry("dino")});
  LoadCp& tile = CreateTile(0);
  ASSERT_TRUE(FramesUntil([&] { return static_cast<bool>(manager._links[1].CpTexture); }));
  for (int i = 0; i < 20; ++i)
    engine.Frame();
  EXPECT_FALSE(manager._links[0].CpTexture);
  EXPECT_EQ(manager._links[0].Link, "https://store.example/given");
  EXPECT_TRUE(Hidden(tile));
  EXPECT_EQ(tile.link, "https://store.example/given");
}

TEST_F(CrossPromotion, HostileRepliesAreHarmless) {
  Links notAPicture = Entry("dino");
  notAPicture.ImageUrl = Url("/not-a-picture.png");
  notAPicture.TextUrl = Url("/huge.txt");
  notAPicture.Link = "https://store.example/given";
  Links huge = Entry("dino");
  huge.ImageUrl = Url("/huge.png");
  Links tooManyPixels = Entry("dino");
  tooManyPixels.ImageUrl = Url("/too-many-pixels.png");
  Links slow = Entry("dino");
  slow.ImageUrl = Url("/slow.png");
  // The shark entry stands at index 3, behind the three bad ones, so its picture arriving proves
  // that bad replies do not end the walk. The slow entry comes last because its reply is held and
  // nothing after it would get its turn.
  cpManager& manager = CreateManager({notAPicture, huge, tooManyPixels, Entry("shark"), slow});
  LoadCp& slowTile = CreateTile(4);

  // Once the slow server holds its reply, frames still come one after the other.
  ASSERT_TRUE(FramesUntil([&] { return slowServed.load() && manager._links[3].CpTexture; }));
  for (int i = 0; i < 30; ++i)
    engine.Frame();
  EXPECT_TRUE(Hidden(slowTile));
  EXPECT_FALSE(manager._links[4].CpTexture);
  for (int i : {0, 1, 2})
    EXPECT_FALSE(manager._links[static_cast<size_t>(i)].CpTexture) << i;
  // A reply over the size limit is no reply: the link given in the scene stays.
  EXPECT_EQ(manager._links[0].Link, "https://store.example/given");
  // Every line the promotion wrote is short.
  for (const std::string& line : engine.log().Lines())
    EXPECT_LT(line.size(), 300u);

  // A later reply that is not a picture does not take away the one the entry has.
  const engine::Texture2D* kept = manager._links[3].CpTexture.get();
  manager._links[3].ImageUrl = Url("/not-a-picture.png");
  // Drops the slow entry, so the second walk has no held request to wait for.
  manager._links.resize(4);
  manager.StartCoroutine(manager.GetTexture());
  // The count reaches 3 with one request for entry 0 in the first walk, then one for entry 0 and
  // one for entry 3 in the second. An entry that already has a picture is therefore asked for
  // again.
  ASSERT_TRUE(FramesUntil([&] { return Hits("/not-a-picture.png") == 3; }));
  for (int i = 0; i < 20; ++i)
    engine.Frame();
  EXPECT_EQ(manager._links[3].CpTexture.get(), kept);
}

TEST_F(CrossPromotion, OnlyHttpLinksAreOpened) {
  struct Case {
    const char* link;
    bool opened;
    const char* logged;
  };
  // The second case ends in a line break: it is logged in escaped form but opened without it. The
  // last case has an escape character inside the address, so it is refused even though it starts
  // with https.
  const std::vector<Case> cases{
      {"https://store.example/dino", true, "link is https://store.example/dino"},
      {"https://store.example/dino\n", true, "link is https://store.example/dino\\x0A"},
      {"javascript:alert(1)", false, "link is javascript:alert(1)"},
      {"market://details?id=promo", false, "link is market://details?id=promo"},
      {"https://store.example/\x1b[2Jfake", false, "link is https://store.example/\\x1B[2Jfake"},
  };
  std::vector<Links> entries;
  for (const Case& c : cases) {
    Links entry;
    entry.Link = c.link;
    entries.push_back(entry);
  }
  CreateManager(entries);
  auto& app = engine.Service<engine::Application>();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].link);
    LoadCp& tile = CreateTile(static_cast<int32_t>(i));
    engine.Frame();
    engine.log().TakeNew();
    const size_t openedBefore = app.openedUrls().size();
    tile.OpenLink();
    const std::vector<std::string> lines = engine.log().TakeNew();
    ASSERT_FALSE(lines.empty());
    // The link is logged first, whether or not it is opened, with control characters written as \x
    // and two hex digits. A refusal adds a second line.
    EXPECT_EQ(lines[0], cases[i].logged);
    EXPECT_EQ(app.openedUrls().size(), openedBefore + (cases[i].opened ? 1 : 0));
    if (!cases[i].opened) {
      EXPECT_EQ(lines.size(), 2u);  // the refusal
    }
  }
  EXPECT_EQ(app.openedUrls(),
            (std::vector<std::string>{"https://store.example/dino", "https://store.example/dino"}));
}

TEST_F(CrossPromotion, StatusEndpointsAreAskedWhenTheBackendCallIsOn) {
  auto& app = engine.Service<engine::Application>();
  // Set before the manager exists, so that the manager finds this version when it starts.
  app.SetVersion("2.5");
  cpManager& manager = CreateManager({}, true);
  ASSERT_TRUE(FramesUntil(
      [&] { return !manager.getBannerStatus.empty() && !manager.getAdsStatus.empty(); }));
  // The reply is kept as received, line break included, while the number read from it is 1.25.
  EXPECT_EQ(manager.getAdsStatus, "1.25\n");
  EXPECT_FLOAT_EQ(manager.AdsVersionID, 1.25f);
  EXPECT_EQ(manager.getBannerStatus, "on");
  EXPECT_FLOAT_EQ(manager.versionID, 2.5f);
}

// "1.0.3" must give 0 and not 1.0: a text that is a number only at its beginning does not count as
// one.
TEST_F(CrossPromotion, AVersionThatIsNotANumberReadsAsZero) {
  engine.Service<engine::Application>().SetVersion("1.0.3");
  cpManager& manager = CreateManager({}, true);
  engine.Frame();
  EXPECT_EQ(manager.versionID, 0);
}

TEST_F(CrossPromotion, OnlyTheFirstListLives) {
  cpManager& first = CreateManager({Entry("dino")});
  engine.Frame();
  EXPECT_EQ(cpManager::instance(engine).get(), &first);
  EXPECT_EQ(&first.gameObject().scene(), &engine.scenes().dontDestroyOnLoad());
  // Held through a Ref, which tests false once the component is destroyed; a plain reference could
  // not be checked after that.
  engine::Ref<cpManager> second = &CreateManager({Entry("shark")});
  engine.Frame();
  engine.Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(cpManager::instance(engine).get(), &first);
  ASSERT_TRUE(FramesUntil([&] { return static_cast<bool>(first._links[0].CpTexture); }));
  // The second manager must be gone before it asks for anything, so its picture has no requests at
  // all.
  EXPECT_EQ(Hits("/shark/tile.png"), 0);
}

// With no manager in the scene, OpenLink must return quietly, opening nothing and not even logging
// the link.
TEST_F(CrossPromotion, WithoutAListATileStaysHidden) {
  LoadCp& tile = CreateTile(0);
  engine.Frame();
  EXPECT_TRUE(Hidden(tile));
  tile.OpenLink();
  EXPECT_TRUE(engine.Service<engine::Application>().openedUrls().empty());
  EXPECT_TRUE(engine.log().Lines().empty());
}

}  // namespace
