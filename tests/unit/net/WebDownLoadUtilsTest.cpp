// Avatar pictures against a real HTTP server on loopback: a download is shown, cached as a PNG
// with its URL, and loaded from disk next time without a request; a changed URL replaces the
// file; failed downloads and unsafe account ids leave the default picture and no file.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "net/MainThreadDispatcher.h"
#include "net/WebDownLoadUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/gui/Image.h"
#include "platform/gui/Root.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "support/GameFixture.h"

// The packaged server library is compiled; its pkg-config flags say it is linked in.
#if defined(CPPHTTPLIB_OPENSSL_SUPPORT)
#include <httplib.h>
#define IT_AVATAR_PEER_LINKED 1
#endif

namespace {

using namespace std::chrono_literals;

// Pixels are packed as alpha, red, green, blue from the top byte down, so both colours are fully
// opaque. Neither equals 0, which FirstPixel returns for a file it cannot load.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr const char* kDefaultPicture = "Textures/HeadIcon/head_icon";

// A 4 × 4 PNG of one colour, as a server would send it.
std::string PngBytes(uint32_t argb, const std::filesystem::path& scratch) {
  // The picture passes through a file because SavePng writes to a path. The file is removed before
  // returning, so the fixture's two calls can share one scratch path whichever of them runs first.
  render::PixelImage(4, 4, std::vector<uint32_t>(16, argb)).SavePng(scratch);
  std::ifstream in(scratch, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::filesystem::remove(scratch);
  return bytes.str();
}

// A loopback URL whose port was free a moment ago and has no listener now: connecting is refused.
std::string RefusedUrl() {
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which asks the kernel for any free one; getsockname then writes the
  // chosen port back into this struct. The socket is bound but never listens.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  // The kernel reports the port in network byte order, so it is converted before it is printed.
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/red.png";
}

#ifdef IT_AVATAR_PEER_LINKED
// Serves /red.png and /blue.png, a 404, a 500 and a text body, counting the requests it sees.
class AvatarServer {
 public:
  // Handlers are registered before the thread starts, so nothing changes the routes while requests
  // are served. Each handler counts its own request, which lets a test tell a download from a load
  // off the disk.
  AvatarServer(std::string red, std::string blue) {
    server_.Get("/red.png", Picture(std::move(red)));
    server_.Get("/blue.png", Picture(std::move(blue)));
    server_.Get("/status/500", [this](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      res.status = 500;
      res.set_content("server fell over", "text/plain");
    });
    server_.Get("/text", [this](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      res.set_content("not a picture", "image/png");
    });
    // Unknown paths have no handler of their own, so they are counted here. The library also calls
    // this for the 500 reply, which its handler has already counted; without the status check that
    // request would count twice.
    server_.set_error_handler([this](const httplib::Request&, httplib::Response& res) {
      if (res.status == 404) ++requests_;
    });
    // Binding happens on this thread, before listening starts, so port_ is settled by the time Url
    // can be called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The wait is bounded: a server that does not start within 5 s lets the constructor go on, and
    // the tests then fail on their own expectations instead of hanging here.
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  }
  ~AvatarServer() {
    // stop makes listen_after_bind return, which ends the thread. The join has to come before the
    // members are destroyed, because the thread still uses server_ until then.
    server_.stop();
    thread_.join();
  }
  // The handlers and the thread hold this object's address, so a copy would be answering and
  // counting for the wrong server.
  AvatarServer(const AvatarServer&) = delete;
  AvatarServer& operator=(const AvatarServer&) = delete;

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Requests() const { return requests_; }

 private:
  httplib::Server::Handler Picture(std::string png) {
    // The handler owns its PNG bytes, so they last as long as the route does and each request gets
    // the same picture.
    return [this, png = std::move(png)](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      res.set_content(png, "image/png");
    };
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Raised on the server's threads and read on the test's thread, hence atomic.
  std::atomic<int> requests_{0};
};
#else
// Without the server library the tests still compile, but each fails in the fixture's constructor
// with the message below, so a wrong build setup cannot pass as a clean run.
class AvatarServer {
 public:
  AvatarServer(std::string, std::string) {
    throw std::runtime_error("the avatar tests need their peer server: link game_tests to PkgConfig::CPP_HTTPLIB");
  }
  std::string Url(const std::string&) const { return {}; }
  int Requests() const { return 0; }
};
#endif

class WebDownLoadUtilsTest : public testsupport::GameTest {
 protected:
  // The server is built before the body runs, from pictures written under the harness's data
  // directory; the harness belongs to the base class and so already exists. The texture dictionary
  // is reached statically and outlives a test: a "7" left over would make Loaded("7") true before
  // anything was fetched.
  WebDownLoadUtilsTest() : server(PngBytes(kRed, Scratch()), PngBytes(kBlue, Scratch())) {
    WebDownLoadUtils::textureDic().clear();
    MainThreadDispatcher::Active();
    engine::GameObject* rootObject = engine::GameObject::Create("UIRoot");
    root = rootObject->AddComponent<gui::Root>();
    engine::GameObject* head = engine::GameObject::Create("Head", rootObject);
    image = head->AddComponent<gui::Image>();
    image->SetDimensions(400, 400);
  }
  void TearDown() override {
    GameTest::TearDown();
    WebDownLoadUtils::textureDic().clear();
  }

  std::filesystem::path Scratch() const { return harness.dataDir.path() / "scratch.png"; }
  std::filesystem::path CacheFile(const std::string& rid) const {
    return engine::Application::persistentDataPath() / ("HeadTexture_" + rid);
  }
  // Frames (1 ms of real time apart) until `done` holds; false after 10 s.
  bool RunUntil(const std::function<bool()>& done) {
    // The condition is tested before the deadline and before any frame, so a state that already
    // holds returns at once without a step. The sleep gives the server's thread real time to
    // answer.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  static bool Loaded(const std::string& rid) { return WebDownLoadUtils::textureDic().contains(rid); }
  static uint32_t FirstPixel(const std::filesystem::path& file) {
    // A missing or unreadable file gives 0, so a comparison with kRed or kBlue fails instead of
    // crashing.
    std::optional<render::PixelImage> png = render::PixelImage::Load(file);
    return png ? png->Pixel(0, 0) : 0;
  }
  // The colour drawn at the centre of the head widget.
  uint32_t DrawnCentre(render::Window& window) {
    gui::Root::DrawFrame(window, {0, 0, 0, 1});
    engine::Vec2 centre = root->viewport().ToPixels({0, 0});
    return window.GetCanvas().ReadPixels().Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
  }
  // Leaves the state of an earlier run: the picture on disk and its URL remembered, but nothing in
  // the texture dictionary. A failed ASSERT_TRUE here returns from this helper only, before the
  // URL is saved; the calling test carries on.
  void Cache(const std::string& rid, uint32_t argb, const std::string& url) {
    ASSERT_TRUE(render::PixelImage(4, 4, std::vector<uint32_t>(16, argb)).SavePng(CacheFile(rid)));
    WebDownLoadUtils::SaveUrlWithUserId(rid, url);
  }

  AvatarServer server;
  gui::Root* root = nullptr;
  gui::Image* image = nullptr;
};

TEST_F(WebDownLoadUtilsTest, ADownloadedPictureIsShownCachedAsPngAndItsUrlRemembered) {
  auto window = render::Window::Open({.width = 540, .height = 960, .headless = true});
  WebDownLoadUtils::SetUserHeadIcon("7", image);
  EXPECT_EQ(image->texture(), kDefaultPicture);
  EXPECT_EQ(DrawnCentre(*window), 0xFFFFF7E8u) << "the default avatar's face";

  WebDownLoadUtils::CheckHeadTexture("7", server.Url("/red.png"));
  // The check only queues work; the picture arrives during the frames RunUntil steps.
  EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 1u);
  ASSERT_TRUE(RunUntil([] { return Loaded("7"); }));

  EXPECT_EQ(FirstPixel(CacheFile("7")), kRed);
  EXPECT_EQ(std::filesystem::status(CacheFile("7")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
      << "the player's own file";
  EXPECT_EQ(WebDownLoadUtils::GetUrlWithUserId("7"), server.Url("/red.png"));
  EXPECT_EQ(engine::Engine::Current().Prefs().GetString("HeadTexture_7"), server.Url("/red.png"));
  // The icon is set a second time now that the picture is loaded, and this time the widget gets
  // the cache file's path instead of the default texture.
  WebDownLoadUtils::SetUserHeadIcon("7", image);
  EXPECT_EQ(image->texture(), CacheFile("7").string());
  EXPECT_EQ(DrawnCentre(*window), kRed);

  WebDownLoadUtils::CheckHeadTexture("7", server.Url("/blue.png"));
  EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 0u) << "a loaded picture stays for the run";
  WebDownLoadUtils::SetUserHeadIcon("", image);
  EXPECT_EQ(image->texture(), kDefaultPicture);
}

TEST_F(WebDownLoadUtilsTest, AChangedUrlDownloadsTheNewPictureOverTheCachedFile) {
  Cache("7", kRed, server.Url("/red.png"));
  WebDownLoadUtils::CheckHeadTexture("7", server.Url("/blue.png"));
  ASSERT_TRUE(RunUntil([] { return Loaded("7"); }));

  // One request in all: the old URL is not fetched again, only the new one.
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_EQ(FirstPixel(CacheFile("7")), kBlue);
  // No partial file may stay beside the finished picture.
  EXPECT_FALSE(std::filesystem::exists(CacheFile("7").string() + ".part"));
  EXPECT_EQ(WebDownLoadUtils::GetUrlWithUserId("7"), server.Url("/blue.png"));
}

TEST_F(WebDownLoadUtilsTest, AnUnchangedUrlWithItsFileLoadsFromDiskWithoutARequest) {
  // The server would answer blue: a red picture can only come from the file.
  Cache("7", kRed, server.Url("/blue.png"));
  WebDownLoadUtils::CheckHeadTexture("7", server.Url("/blue.png"));
  ASSERT_TRUE(RunUntil([] { return Loaded("7"); }));

  EXPECT_EQ(FirstPixel(WebDownLoadUtils::textureDic().at("7")->File()), kRed);
  EXPECT_EQ(WebDownLoadUtils::textureDic().at("7")->Width(), 4);
  // Further frames give a stray request time to reach the server before the count is read.
  Run(0.2);
  EXPECT_EQ(server.Requests(), 0);
}

TEST_F(WebDownLoadUtilsTest, ACachedFileThatDoesNotReadIsDownloadedAtTheNextCheck) {
  // The temporary stream closes at the end of this statement, so the bad bytes are on disk before
  // the check looks at the file.
  std::ofstream(CacheFile("7")) << "truncated";
  WebDownLoadUtils::SaveUrlWithUserId("7", server.Url("/red.png"));
  engine::LogCapture log;
  WebDownLoadUtils::CheckHeadTexture("7", server.Url("/red.png"));
  ASSERT_TRUE(RunUntil([&] { return log.Contains("does not read", engine::LogLevel::Warning); }));
  EXPECT_FALSE(Loaded("7"));
  // The first check finds a file and a matching URL, so it goes to the disk only. The failure is
  // logged but does not start a download by itself; the second check does that.
  EXPECT_EQ(server.Requests(), 0);

  WebDownLoadUtils::CheckHeadTexture("7", server.Url("/red.png"));
  ASSERT_TRUE(RunUntil([] { return Loaded("7"); }));
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_EQ(FirstPixel(CacheFile("7")), kRed);
}

TEST_F(WebDownLoadUtilsTest, AFailedDownloadLeavesTheDefaultPictureAndNoFile) {
  struct Case {
    const char* what;
    std::string url;
    const char* logged;
  };
  const Case cases[] = {
      {"404", server.Url("/nobody.png"), "not downloaded"},
      {"500", server.Url("/status/500"), "not downloaded"},
      {"a body that is not an image", server.Url("/text"), "is not an image"},
      {"no server", RefusedUrl(), "not downloaded"},
  };
  int rid = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets an account of its own, acc1 to acc4, so nothing one case leaves behind can
    // decide the next.
    std::string id = "acc" + std::to_string(++rid);
    engine::LogCapture log;
    WebDownLoadUtils::CheckHeadTexture(id, c.url);
    ASSERT_TRUE(RunUntil([&] { return log.Contains(c.logged, engine::LogLevel::Warning); }));
    // The warning may come before the work is over, so a few more frames run to let a late file or
    // texture show up.
    Run(0.1);
    EXPECT_FALSE(Loaded(id));
    WebDownLoadUtils::SetUserHeadIcon(id, image);
    EXPECT_EQ(image->texture(), kDefaultPicture);
    EXPECT_FALSE(std::filesystem::exists(CacheFile(id)));
    EXPECT_FALSE(std::filesystem::exists(CacheFile(id).string() + ".part"));
    EXPECT_EQ(WebDownLoadUtils::GetUrlWithUserId(id), "");
  }
}

TEST_F(WebDownLoadUtilsTest, IdsThatAreNotPlainFileNamesAreRefusedAndNothingIsQueued) {
  struct Case {
    std::string rid;
    std::string url;
    bool logged;
  };
  // The last two rows have nothing to fetch, an empty id or an empty URL, and are passed over
  // without a warning. The id with a null character needs its length given, as the plain
  // constructor would stop at "a".
  const Case cases[] = {
      {"../escape", server.Url("/red.png"), true},   {"a/b", server.Url("/red.png"), true},
      {"..", server.Url("/red.png"), true},          {"x\\y", server.Url("/red.png"), true},
      {"/etc/passwd", server.Url("/red.png"), true}, {std::string("a\0b", 3), server.Url("/red.png"), true},
      {"", server.Url("/red.png"), false},           {"7", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rid);
    engine::LogCapture log;
    WebDownLoadUtils::CheckHeadTexture(c.rid, c.url);
    EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 0u);
    EXPECT_EQ(log.Contains("refused", engine::LogLevel::Warning), c.logged);
  }
  // Checked once after all the rows: a request or texture from any of them would show here.
  Run(0.2);
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_TRUE(WebDownLoadUtils::textureDic().empty());
}

}  // namespace
