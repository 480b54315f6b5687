// The operations page: who may open it, whether its figures are the database's, and how it
// looks in a real browser (headless Chromium) at a phone's width and a desktop's.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <regex>

#include "OpsPage.h"
#include "OpsRange.h"
#include "SeedDemoCommand.h"
#include "TrainerStore.h"
#include "server/ServerFixture.h"

namespace servertest {
namespace {

constexpr const char* kToken = "operator-token-for-the-tests-0001";
// Milliseconds in a day: 24 * 60 * 60 * 1000. A timestamp divided by it gives the day number, and
// a day number times it gives the first millisecond of that day.
constexpr int64_t kDay = 86'400'000;

// The test settings plus the operator's token, without which the operations routes answer 404.
Json OpsSettings() {
  Json settings = TestSettings();
  settings["ops_token"] = kToken;
  return settings;
}

httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

// "1 234" as the page writes numbers.
int64_t PageNumber(std::string text) {
  // Without this stoll would stop at the first space and read "1 234" as 1.
  std::erase(text, ' ');
  return std::stoll(text);
}

// The tooltips of the page's bars, "2023-11-14 banner" (or "2023-11-14") to their number.
std::map<std::string, int64_t> BarTitles(const std::string& html, const std::string& sectionTitle) {
  // Cuts out one section, from its heading to the next closing tag, so that charts with equal bar
  // titles don't mix. A heading that is not on the page makes substr throw, which fails the test.
  size_t start = html.find("<h2>" + sectionTitle + "</h2>");
  size_t end = html.find("</section>", start);
  std::string section = html.substr(start, end - start);
  std::map<std::string, int64_t> titles;
  // The title ends at the first colon and the number may hold group spaces: "2023-11-14 banner: 1
  // 234" becomes the key "2023-11-14 banner" with 1234.
  static const std::regex kTitle("<title>([^<:]*): ([0-9 ]+)</title>");
  for (std::sregex_iterator it(section.begin(), section.end(), kTitle), last; it != last; ++it)
    titles[(*it)[1]] = PageNumber((*it)[2]);
  return titles;
}

// Reads the number that directly follows the element's opening tag. When there is none it records
// a failure and returns -1, which no row count can equal.
int64_t ElementNumber(const std::string& html, const std::string& id) {
  std::smatch found;
  std::regex pattern("id=\"" + id + "\">([0-9 ]+)<");
  EXPECT_TRUE(std::regex_search(html, found, pattern)) << id;
  return found.empty() ? -1 : PageNumber(found[1]);
}

// Sends requests with headers of the test's choosing, so that each case decides how, or whether,
// it identifies itself.
class OpsAccessTest : public ServerTest {
 protected:
  httplib::Result GetWith(const std::string& path, const httplib::Headers& headers) {
    httplib::Client client("127.0.0.1", Port());
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client.Get(path, headers);
  }
};

TEST_F(OpsAccessTest, WithoutATokenInTheSettingsThePageAndItsDataAreNotThere) {
  StartServer();
  EXPECT_EQ(GetWith("/ops", Bearer(kToken))->status, 404);
  EXPECT_EQ(GetWith("/ops/metrics", Bearer(kToken))->status, 404);
  EXPECT_EQ(Post("/ops/login", std::string("token=") + kToken, {{"Content-Type", "application/x-www-form-urlencoded"}})
                ->status,
            404);
}

TEST_F(OpsAccessTest, OnlyTheOperatorsTokenOpensThePageAndTheMetrics) {
  StartServer(OpsSettings());
  // Wrong tokens include one of the right length with another last character and one that is the
  // right token plus a letter, so neither a prefix nor the length is enough. The last three rows
  // have the right token but a bad range: reversed, nearly four years long, and a date that does
  // not exist. Exactly five rows for /ops expect 401, the number the metric below is checked for,
  // so a further such row changes that number too.
  struct Case {
    const char* path;
    httplib::Headers headers;
    int status;
  } cases[] = {
      {"/ops", {}, 401},
      {"/ops", Bearer("operator-token-for-the-tests-0002"), 401},
      {"/ops", Bearer(std::string(kToken) + "x"), 401},
      {"/ops", {{"Authorization", std::string("Basic ") + kToken}}, 401},
      {"/ops", {{"Cookie", "it_ops=0000"}}, 401},
      {"/ops", Bearer(kToken), 200},
      {"/ops/metrics", {}, 401},
      {"/ops/metrics", Bearer("nope-nope-nope-nope"), 401},
      {"/ops/metrics", Bearer(kToken), 200},
      {"/ops?from=2023-11-30&to=2023-11-01", Bearer(kToken), 400},
      {"/ops?from=2020-01-01&to=2023-11-01", Bearer(kToken), 400},
      {"/ops?from=2023-02-30", Bearer(kToken), 400},
  };
  for (const Case& c : cases) {
    httplib::Result result = GetWith(c.path, c.headers);
    ASSERT_TRUE(result) << c.path;
    EXPECT_EQ(result->status, c.status) << c.path << " " << (c.headers.empty() ? "" : c.headers.begin()->second);
    // Only the page offers the login form; for /ops/metrics the status alone is checked.
    if (c.status == 401 && std::string(c.path) == "/ops") {
      EXPECT_NE(result->body.find("Operator token"), std::string::npos) << "the login form";
    }
  }
  httplib::Result metrics = GetWith("/ops/metrics", Bearer(kToken));
  EXPECT_NE(metrics->body.find("trainer_http_requests_total{method=\"GET\",route=\"/ops\",status=\"401\"} 5"),
            std::string::npos)
      << metrics->body;
  EXPECT_NE(metrics->body.find("trainer_http_request_duration_seconds_count"), std::string::npos);
  EXPECT_EQ(LogText().find(kToken), std::string::npos) << "the log shows no token";
}

TEST_F(OpsAccessTest, TheLoginFormSetsAStrictHttpOnlyCookieThatOpensThePage) {
  StartServer(OpsSettings());
  httplib::Headers form{{"Content-Type", "application/x-www-form-urlencoded"}};
  EXPECT_EQ(Post("/ops/login", "token=wrong-wrong-wrong-wrong", form)->status, 401);
  httplib::Result login = Post("/ops/login", std::string("token=") + kToken, form);
  ASSERT_TRUE(login);
  // A 303 makes the browser follow with a GET, so reloading the page does not send the token form
  // again.
  EXPECT_EQ(login->status, 303);
  EXPECT_EQ(login->get_header_value("Location"), "/ops");
  std::string cookie = login->get_header_value("Set-Cookie");
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos) << cookie;
  EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos) << cookie;
  EXPECT_EQ(cookie.find(kToken), std::string::npos) << "the cookie holds a digest, not the token";
  EXPECT_EQ(cookie.find("Secure"), std::string::npos) << "a loopback browser gets it over plain HTTP";

  // A browser sends back only the name and value, which is the part of Set-Cookie before the first
  // semicolon. It is placed behind another cookie, so the server has to find it when it isn't the
  // first.
  std::string pair = cookie.substr(0, cookie.find(';'));
  EXPECT_EQ(GetWith("/ops", {{"Cookie", "other=1; " + pair}})->status, 200);
  EXPECT_EQ(LogText().find(kToken), std::string::npos) << "neither the form's body nor the token is logged";
}

TEST_F(OpsAccessTest, WrongTokensFromOneAddressAreRefusedForAWhileEvenTheRightOneThen) {
  StartServer(OpsSettings());
  // Five different wrong tokens are each answered 401. The sixth request gets 429 although its
  // token is right, so the limit is applied ahead of a valid token.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GetWith("/ops", Bearer("guess-guess-guess-" + std::to_string(i)))->status, 401);
  httplib::Result limited = GetWith("/ops", Bearer(kToken));
  EXPECT_EQ(limited->status, 429);
  EXPECT_EQ(limited->get_header_value("Retry-After"), "60");
  EXPECT_EQ(Post("/ops/login", std::string("token=") + kToken, {{"Content-Type", "application/x-www-form-urlencoded"}})
                ->status,
            429)
      << "the form shares the count";
}

// Figures on a seeded database against counts made here with SQL.
class OpsFiguresTest : public StoreTest {
 protected:
  void SetUp() override {
    database_ = NewDatabase(storeKind_, dir_);
    if (database_.empty()) return;
    // The rows are written before the server starts, with the fixed test time as "now", so the
    // seeded days line up with the days the tests ask for.
    SeedDemo({.database = database_, .players = 300, .days = 12, .seed = 7, .now = kTestStartTime});
    StartServer(OpsSettings());
  }

  std::string Page(const std::string& query) {
    httplib::Client client("127.0.0.1", Port());
    client.set_read_timeout(20);
    httplib::Result result = client.Get("/ops" + query, Bearer(kToken));
    // An ASSERT cannot be used in a function that returns a value, so a failed request is recorded
    // here and yields an empty page.
    EXPECT_TRUE(result && result->status == 200);
    return result ? result->body : "";
  }

  void ExpectTheCountsOfTheDatabase(int64_t first, int64_t last);
};

// The page's figures of the days [first, last] against counts made now with SQL.
void OpsFiguresTest::ExpectTheCountsOfTheDatabase(int64_t first, int64_t last) {
  std::string html = Page("?from=" + DayText(first) + "&to=" + DayText(last));
  // Turns the inclusive days into a half-open range of milliseconds. Days 10 to 12 become
  // 864,000,000 up to but not including 1,123,200,000, the start of day 13, so no row falls
  // between two days or into both.
  int64_t from = first * kDay, to = (last + 1) * kDay;
  auto range = [&](const char* column) {
    return std::string(" WHERE ") + column + " >= " + std::to_string(from) + " AND " + column + " < " +
           std::to_string(to);
  };
  // The total of players ignores the chosen range; only the new players are limited to it.
  EXPECT_EQ(ElementNumber(html, "players"), QueryInteger("SELECT count(*) FROM users"));
  EXPECT_EQ(ElementNumber(html, "new-players"), QueryInteger("SELECT count(*) FROM users" + range("create_time")));

  std::map<std::string, int64_t> joined = BarTitles(html, "Players");
  std::map<std::string, int64_t> active = BarTitles(html, "Daily active players");
  std::map<std::string, int64_t> formats = BarTitles(html, "Ad impressions by format");
  std::map<std::string, int64_t> logins;  // by day: the chart draws the smaller countries together
  // The first 10 characters of a title are its date, so the bars of all countries on one day add
  // up to that day's logins.
  for (auto& [title, count] : BarTitles(html, "Logins by country")) logins[title.substr(0, 10)] += count;
  // A missing bar is read as 0 below, so a chart whose titles no longer match the pattern is
  // stopped here, before the comparison day by day.
  ASSERT_FALSE(active.empty());
  ASSERT_FALSE(formats.empty());
  // Days without rows may have no bar. Looking with contains() first keeps operator[] from adding
  // keys to the map.
  auto shown = [](std::map<std::string, int64_t>& bars, const std::string& key) {
    return bars.contains(key) ? bars[key] : 0;
  };
  for (int64_t day = first; day <= last; ++day) {
    std::string start = std::to_string(day * kDay), end = std::to_string((day + 1) * kDay);
    std::string during = " receive_time >= " + start + " AND receive_time < " + end;
    // A player with several reports on one day counts once.
    EXPECT_EQ(shown(active, DayText(day)),
              QueryInteger("SELECT count(DISTINCT uid) FROM user_activities WHERE" + during))
        << DayText(day);
    EXPECT_EQ(shown(joined, DayText(day)),
              QueryInteger("SELECT count(*) FROM users WHERE create_time >= " + start + " AND create_time < " + end))
        << DayText(day);
    EXPECT_EQ(shown(logins, DayText(day)),
              QueryInteger("SELECT count(*) FROM sessions WHERE create_time >= " + start + " AND create_time < " + end))
        << DayText(day);
    for (const char* format : {"banner", "interstitial", "incentive"}) {
      std::string key = DayText(day) + " " + format;
      EXPECT_EQ(shown(formats, key), QueryInteger("SELECT count(*) FROM ad_impressions WHERE category = '" +
                                                  std::string(format) + "' AND" + during))
          << key;
    }
  }
  // Shares of user types, as "(count)" in the legend.
  for (const std::string& type : QueryColumn(Database(), "SELECT DISTINCT utype FROM users")) {
    std::smatch found;
    // The type goes into the pattern unescaped, so it must hold no characters special to a regex.
    // From a legend entry ending in "62.5 % (1 234)" the group takes "1 234", which is read as
    // 1234.
    ASSERT_TRUE(std::regex_search(html, found, std::regex(type + " [0-9.]+ % \\(([0-9 ]+)\\)"))) << type;
    EXPECT_EQ(PageNumber(found[1]), QueryInteger("SELECT count(*) FROM users WHERE utype = '" + type + "'")) << type;
  }
}

TEST_P(OpsFiguresTest, ThePageShowsTheCountsOfTheDatabase) {
  if (database_.empty()) return;
  // The range from today - 9 to today is ten days, nine of them over. That is why nine rows are
  // expected in ops_days: the running day must not be kept while it can still change.
  int64_t today = kTestStartTime / kDay, first = today - 9;
  ExpectTheCountsOfTheDatabase(first, today);  // the past days counted, and kept
  EXPECT_EQ(QueryInteger("SELECT count(*) FROM ops_days"), 9) << "the days before today were kept";
  ExpectTheCountsOfTheDatabase(first, today);  // read back from what was kept

  // Today goes on: a new player logs in, and a report comes.
  ASSERT_EQ(Login("a-device-of-today").status, 200);
  // The client's own timestamp is 1, far in the past. The counts go by receive_time, so the report
  // still belongs to today.
  Json report{{"uid", "demo1"},        {"app_pkg", "p"},     {"app_id", "a"},         {"app_version", "1.0.0"},
              {"platform", "Android"}, {"country", nullptr}, {"timestamp_milli", "1"}};
  ASSERT_EQ(BodyOf(Post("/qb_report/activities/user_active", report.dump()))["data"]["stored"], true);
  ExpectTheCountsOfTheDatabase(first, today);

  // The next day, today is over and kept with what it had.
  now_ += kDay;
  ExpectTheCountsOfTheDatabase(first, today + 1);
  // Nine days from before plus the one that has just ended. The new today is shown but not kept.
  EXPECT_EQ(QueryInteger("SELECT count(*) FROM ops_days"), 10);
  ExpectTheCountsOfTheDatabase(first, today + 1);
}

// The figures through the kept days equal the plain count of the tables for any range, also
// once retention thinned some days and after a seeding wrote more rows into past days.
TEST_P(OpsFiguresTest, KeptDaysAgreeWithTheTablesAfterRetentionAndAnotherSeeding) {
  if (database_.empty()) return;
  // From here the test works on the store directly and passes "now" itself, with no server running
  // on the same database.
  StopServer();
  std::unique_ptr<TrainerStore> store = OpenTrainerStore(database_);
  int64_t now = kTestStartTime, today = now / kDay;
  // The ragged range starts 8 hours into its first day and ends 12 hours before now. Figures kept
  // for whole days cannot answer for such a partly covered day, so it has to be counted from the
  // rows.
  struct Range {
    int64_t from, to;
  } ranges[] = {
      {(today - 11) * kDay, (today + 1) * kDay},        // all, today too
      {(today - 6) * kDay, (today - 2) * kDay},         // past days only
      {(today - 8) * kDay + kDay / 3, now - kDay / 2},  // ragged ends
  };
  auto expectAgreement = [&](const char* when) {
    for (const Range& range : ranges)
      for (int read = 0; read < 2; ++read) {  // counted and kept, then read back
        // One reading may use kept days and is told what "now" is; the other counts the tables and
        // serves as the reference.
        OpsFigures kept = store->ReadOpsFiguresAt(range.from, range.to, now);
        OpsFigures counted = store->ReadOpsFigures(range.from, range.to);
        // Running up to kCount includes a series added to the enum later without a change here.
        for (int series = 0; series < static_cast<int>(OpsSeries::kCount); ++series)
          EXPECT_EQ(kept.series[series], counted.series[series])
              << when << ", series " << series << ", from " << range.from << ", read " << read;
      }
  };
  expectAgreement("as seeded");
  // Repeats until a call removes nothing, since one call need not remove everything. The limit
  // lies at the middle of day today - 7, so that day loses only part of its rows and figures kept
  // for it earlier would no longer agree.
  while (store->PurgeReportsBefore((today - 7) * kDay + kDay / 2) > 0) {
  }
  expectAgreement("after retention");
  // Another seed over the same 12 days adds rows to days whose figures were already kept by the
  // readings above, so those figures must not be served unchanged.
  SeedDemo({.database = database_, .players = 60, .days = 12, .seed = 8, .now = now});
  expectAgreement("after another seeding");
}

TEST_P(OpsFiguresTest, WhatClientsSentIsEscapedOnThePage) {
  if (database_.empty()) return;
  // A type made of markup, as a careless rule in the settings could give.
  std::string markup = "UPDATE users SET utype = '<b>x</b>' WHERE uid = 'demo1' RETURNING 1";
  // PostgreSQL gets the update inside a WITH clause under a plain SELECT. It carries out such an
  // update in full even though the outer query never reads from it.
  if (storeKind_ == StoreKind::Sqlite)
    QueryInteger(markup);
  else
    QueryInteger("WITH u AS (" + markup + ") SELECT 1");
  std::string html = Page("");
  // Both checks are needed: the raw markup would also be absent if the page did not show the type
  // at all, and the escaped form proves that it does.
  EXPECT_EQ(html.find("<b>x"), std::string::npos);
  EXPECT_NE(html.find("&lt;b&gt;x"), std::string::npos);
}

IT_STORE_TEST_SUITE(OpsFiguresTest);

// The page knows only the bucket a duration fell into, so it shows a bound and not the duration.
// 0.8 ms is shown as at most 1 ms and 4,000 ms as at most 5,000 ms, while 60,000 ms lies past the
// last bound and is shown as above it.
TEST(OpsHealthTest, LatencyIsShownAsTheBoundOfItsBucketAndPastTheLastBoundAsAbove) {
  struct Case {
    double milliseconds;
    const char* shown;
  } cases[] = {{0.8, "&le; 1 ms"}, {4'000, "&le; 5000 ms"}, {60'000, "&gt; 5000 ms"}};
  for (const Case& c : cases) {
    ServerLog log;
    // New routes for each case, so the single recorded duration alone decides the p99.
    HttpRoutes routes(log);
    routes.Metrics().Record(0, 200, c.milliseconds);
    std::string html = OpsPage::Render(OpsFigures{}, OpsRange{.firstDay = 0, .days = 1}, {0, &routes});
    EXPECT_NE(html.find("latency p99</td><td class=\"n\">" + std::string(c.shown) + "<"), std::string::npos)
        << c.milliseconds;
  }
}

// --- in a real browser

// The pixels of a PNG file (RGBA), or nothing.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB
};

std::optional<Picture> LoadPicture(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return std::nullopt;
  // A PNG may load as palette, 24-bit or 32-bit pixels. Converting to one 32-bit format lets the
  // loop below read each pixel as a uint32_t.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return std::nullopt;
  Picture picture{rgb->w, rgb->h, {}};
  for (int y = 0; y < rgb->h; ++y) {
    // The pitch is the length of a row in bytes and may include padding, so the row's address is
    // worked out on a byte pointer before the cast.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch);
    // Drops the top byte, which is not part of the colour, so that values compare equal to
    // constants such as 0x3b7dd8.
    for (int x = 0; x < rgb->w; ++x) picture.pixels.push_back(row[x] & 0xffffff);
  }
  SDL_FreeSurface(rgb);
  return picture;
}

// Runs the browser on `url`, bounded in time; its output in `output`.
int RunChromium(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
  // Each run gets a new profile folder, so no state carries over from an earlier one. std::system
  // waits for the browser, so the folder is removed only after the command has ended.
  TempDir profile;
  // When the 90 seconds run out, timeout ends the browser and returns a nonzero status, which the
  // callers' checks for 0 turn into a failure. Chromium does not start as root with its sandbox
  // on, hence the extra switch for that user.
  std::string command =
      "timeout 90 /usr/bin/chromium --headless --disable-gpu --no-first-run "
      "--disable-background-networking --disable-component-update --disable-sync "
      "--hide-scrollbars --user-data-dir=" +
      profile.path().string() + (geteuid() == 0 ? " --no-sandbox" : "");
  // The single quotes keep the shell from splitting or expanding an argument, so an argument must
  // not contain a single quote itself.
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  command += " >'" + output.string() + "' 2>/dev/null";
  return std::system(command.c_str());
}

// A suite of its own, so that the browser runs can be instantiated for SQLite alone. It takes over
// the seeded database and helpers of OpsFiguresTest but not its tests.
class OpsBrowserTest : public OpsFiguresTest {};

TEST_P(OpsBrowserTest, ThePageDrawsItsChartsAtAPhonesWidthAndADesktopsAndAsksForNothingOutside) {
  if (database_.empty()) return;
  if (access("/usr/bin/chromium", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/chromium";
  // The browser gets the page as the server sent it, saved to a file: it cannot send the token.
  std::string html = Page("");
  std::filesystem::path page = dir_.path() / "ops.html";
  WriteFile(page, html);
  // Nothing outside: no address of another host, no script.
  std::smatch outside;
  EXPECT_FALSE(std::regex_search(html, outside, std::regex("(https?:)?//[a-zA-Z0-9]"))) << outside[0];
  EXPECT_EQ(html.find("<script"), std::string::npos);
  // Dumps the document as the browser built it, so the search for outside addresses is repeated on
  // what the browser made of the page.
  ASSERT_EQ(RunChromium({"--dump-dom", "file://" + page.string()}, dir_.path() / "dom.html"), 0);
  std::string dom = ReadFile(dir_.path() / "dom.html");
  EXPECT_NE(dom.find("Daily active players"), std::string::npos) << "the browser read the page";
  EXPECT_FALSE(std::regex_search(dom, outside, std::regex("(https?:)?//[a-zA-Z0-9]"))) << outside[0];

  // Starts no SDL subsystem, so no display is needed to decode the pictures.
  ASSERT_EQ(SDL_Init(0), 0);
  for (int width : {390, 1280}) {
    std::filesystem::path shot = dir_.path() / ("ops-" + std::to_string(width) + ".png");
    ASSERT_EQ(RunChromium({"--window-size=" + std::to_string(width) + ",1800", "--screenshot=" + shot.string(),
                           "file://" + page.string()},
                          dir_.path() / "chromium.log"),
              0);
    std::optional<Picture> picture = LoadPicture(shot);
    ASSERT_TRUE(picture) << shot;
    // One pixel of the picture per unit of window width; a scaled screenshot would shift the share
    // of bar pixels measured below.
    EXPECT_EQ(picture->width, width);
    std::map<uint32_t, int64_t> colors;
    for (uint32_t pixel : picture->pixels) ++colors[pixel];
    EXPECT_GT(colors.size(), 20u) << "not blank at " << width;
    // The charts' first colour (the bars of new and active players) covers a good part of the screen.
    int64_t bars = colors[0x3b7dd8];
    // More than one pixel in a hundred must have the bar colour. A picture of 390 by 1800 has
    // 702,000 pixels, so over 7,020 are needed; at 1280 by 1800 it is over 23,040.
    EXPECT_GT(bars, static_cast<int64_t>(picture->pixels.size()) / 100) << "charts drawn at " << width;
    // With this variable set, the pictures are copied to that folder, which must exist, and
    // replace those of an earlier run. The test's own copies lie in its temporary folder.
    if (const char* keep = std::getenv("IT_OPS_SCREENSHOT_DIR"))
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / shot.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  }
  SDL_Quit();
}

INSTANTIATE_TEST_SUITE_P(Stores, OpsBrowserTest, ::testing::Values(StoreKind::Sqlite), StoreKindName);

}  // namespace
}  // namespace servertest
