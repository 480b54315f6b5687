#include "SeedDemoCommand.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <variant>

#include "OpsRollup.h"
#include "PgSchema.h"
#include "PostgresStore.h"
#include "SqliteDatabase.h"
#include "SqliteStore.h"
#include "TokenUtils.h"

using Json = nlohmann::json;

namespace {

constexpr int64_t kDay = 86'400'000;
constexpr size_t kBatchRows = 200'000;

using Value = std::variant<std::monostate, int64_t, std::string>;

// A table the demo fills, with the columns its rows give, in order.
struct TableShape {
  const char* name;
  std::vector<std::string> columns;
};

const TableShape kUsers{
    "users", {"uid",        "rid",      "device_id",      "android_id",        "idfv",         "idfa",
              "gaid",       "app_pkg",  "app_id",         "app_version",       "platform",     "device_country",
              "country",    "language", "timezone",       "os_version",        "device_model", "device_name",
              "resolution", "utype",    "credential",     "access_token_hash", "username",     "email",
              "avatar",     "credits",  "in_app_credits", "create_time",       "update_time"}};
const TableShape kSessions{"sessions", {"token_hash", "uid", "create_time", "expire_time"}};
const TableShape kActivities{"user_activities",
                             {"report_hash", "uid", "app_pkg", "app_id", "app_version", "platform", "country",
                              "timestamp_milli", "receive_time"}};
const TableShape kImpressions{"ad_impressions",
                              {"record_hash", "uid", "category", "ad_local_place", "ad_placement_id", "ad_platform",
                               "ad_unit", "ad_message", "timestamp_milli", "record", "receive_time"}};
// Users first: sessions refer to them.
const TableShape* const kTables[] = {&kUsers, &kSessions, &kActivities, &kImpressions};

// Where the rows go: a batch of one table at a time, its values row after row.
class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual void Write(const TableShape& table, const std::vector<Value>& values) = 0;
  // After the last batch: rows of past days went in behind the store's back.
  virtual void Finish() = 0;
};

// Straight into the file's tables through one statement per table, one transaction a batch, no
// sync per commit (a lost seeding is seeded again) and a large page cache, since the unique
// digests land all over their indexes. A row already there (a second seeding) is skipped, as
// on PostgreSQL. Into a new database, the tables go without their other indexes, which are
// made again at the end from sorted rows: much faster than keeping them row by row (and, cut
// short, the store makes them again when it opens the file).
class SqliteSink : public RowSink {
 public:
  explicit SqliteSink(const std::string& file) : db_(file) {
    db_.Execute("PRAGMA synchronous=OFF; PRAGMA cache_size=-1048576");
    SqliteStatement& users = db_.Prepare("SELECT count(*) FROM (SELECT 1 FROM users LIMIT 1)");
    bool fresh = users.Step() && users.Integer(0) == 0;
    users.Reset();
    if (fresh) DropIndexes();
  }

  void Write(const TableShape& table, const std::vector<Value>& values) override {
    if (values.empty()) return;
    std::string columns, numbers;
    for (size_t i = 0; i < table.columns.size(); ++i) {
      columns += (i ? ", " : "") + table.columns[i];
      numbers += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    SqliteStatement& insert =
        db_.Prepare("INSERT OR IGNORE INTO " + std::string(table.name) + " (" + columns + ") VALUES (" + numbers + ")");
    db_.Execute("BEGIN");
    size_t width = table.columns.size();
    for (size_t row = 0; row < values.size(); row += width) {
      for (size_t column = 0; column < width; ++column)
        Bind(insert, static_cast<int>(column + 1), values[row + column]);
      insert.Run();
      insert.Reset();
    }
    db_.Execute("COMMIT");
  }

  void Finish() override {
    for (const std::string& sql : dropped_) db_.Execute(sql);
    db_.Execute(OpsRollup::kForget);
  }

 private:
  void DropIndexes() {
    std::vector<std::string> names;
    SqliteStatement& indexes = db_.Prepare(
        "SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL"
        " AND tbl_name IN ('users', 'sessions', 'user_activities', 'ad_impressions')");
    while (indexes.Step()) {
      names.push_back(indexes.Text(0));
      dropped_.push_back(indexes.Text(1));
    }
    indexes.Reset();
    for (const std::string& name : names) db_.Execute("DROP INDEX \"" + name + "\"");
  }

  static void Bind(SqliteStatement& insert, int column, const Value& value) {
    if (const int64_t* number = std::get_if<int64_t>(&value))
      insert.Bind(column, *number);
    else if (const std::string* text = std::get_if<std::string>(&value))
      insert.Bind(column, *text);
    else
      insert.Bind(column, std::optional<std::string>());
  }

  SqliteDatabase db_;
  std::vector<std::string> dropped_;  // the CREATE INDEX statements to run at the end
};

// Through the store's bulk copy: each batch one multi-row statement (which also forgets the
// page's kept days).
class PostgresSink : public RowSink {
 public:
  explicit PostgresSink(const std::string& uri) : store_(uri, 2) {}

  void Write(const TableShape& table, const std::vector<Value>& values) override {
    if (values.empty()) return;
    size_t width = table.columns.size();
    Json rows = Json::array();
    std::set<int64_t> months;
    for (size_t row = 0; row < values.size(); row += width) {
      Json object = Json::object();
      for (size_t column = 0; column < width; ++column)
        std::visit([&](const auto& value) { object[table.columns[column]] = JsonOf(value); }, values[row + column]);
      if (object.contains("receive_time")) months.insert(PgSchema::MonthStart(object["receive_time"].get<int64_t>()));
      rows.push_back(std::move(object));
    }
    std::string text = rows.dump();
    if (&table == &kUsers) store_.ImportUsers(text);
    if (&table == &kSessions) store_.ImportSessions(text);
    if (&table == &kImpressions) store_.ImportImpressions(text, months);
    if (&table == &kActivities) store_.ImportActivities(text, months);
  }

  void Finish() override { store_.ForgetOpsDays(); }  // also when no row went in

 private:
  static Json JsonOf(std::monostate) { return nullptr; }
  static Json JsonOf(int64_t value) { return value; }
  static Json JsonOf(const std::string& value) { return value; }

  PostgresStore store_;
};

// Rows kept per table until a batch is full; then every table is written, users first.
class Batches {
 public:
  explicit Batches(RowSink& sink) : sink_(sink) {}

  template <class... Values>
  void Add(const TableShape& table, Values&&... values) {
    Batch& batch = batches_[&table];
    (batch.values.emplace_back(std::forward<Values>(values)), ...);
    if (++batch.rows >= kBatchRows) FlushAll();
  }

  void FlushAll() {
    for (const TableShape* table : kTables) {
      Batch& batch = batches_[table];
      sink_.Write(*table, batch.values);
      batch = {};
    }
  }

 private:
  struct Batch {
    std::vector<Value> values;
    size_t rows = 0;
  };
  RowSink& sink_;
  std::map<const TableShape*, Batch> batches_;
};

// One made-up player's choices, weighted the way a real audience leans.
struct Audience {
  std::mt19937_64 random;
  template <size_t N>
  const char* Pick(const char* const (&options)[N], const double (&weights)[N]) {
    double total = 0;
    for (double weight : weights) total += weight;
    double at = Real() * total;
    for (size_t i = 0; i + 1 < N; ++i) {
      if (at < weights[i]) return options[i];
      at -= weights[i];
    }
    return options[N - 1];
  }
  int64_t Uniform(int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); }
  double Real() { return std::uniform_real_distribution<double>(0, 1)(random); }
};

constexpr const char* kCountries[] = {"US", "DE", "BR", "IN", "JP", "GB", "FR", "MX"};
constexpr double kCountryWeights[] = {30, 12, 14, 16, 8, 8, 7, 5};
constexpr const char* kUserTypes[] = {"u_money", "u_lady", "u_dev"};
constexpr double kUserTypeWeights[] = {70, 29, 1};
constexpr const char* kPlatforms[] = {"android", "ios"};
constexpr double kPlatformWeights[] = {70, 30};
constexpr const char* kFormats[] = {"interstitial", "incentive", "banner"};
constexpr double kFormatWeights[] = {30, 20, 50};
constexpr const char* kPlaces[] = {"shop", "offline_bonus", "boost", ""};
constexpr double kPlaceWeights[] = {25, 30, 20, 25};
constexpr const char* kNetworks[] = {"8", "15", "29", "46"};
constexpr double kNetworkWeights[] = {35, 30, 20, 15};

void AddUser(Batches& out, const std::string& uid, Audience& a, const char* country, int64_t created) {
  char device[17];
  std::snprintf(device, sizeof device, "%016llx", static_cast<unsigned long long>(a.random()));
  const char* platform = a.Pick(kPlatforms, kPlatformWeights);
  const char* utype = a.Pick(kUserTypes, kUserTypeWeights);
  out.Add(kUsers, uid, "r" + uid, device, device, "", "", "", "com.example.idletrainer", "1", "1.4.2", platform,
          country, "", "en", int64_t{0}, "14", "demo", "demo", "1080x2400", utype, "", "", "", "", "", int64_t{0},
          int64_t{0}, created, created);
}

// The days a player comes back: the first, then fewer and fewer (about four in ten the next
// day, one in ten after a month), as an idle game's audience thins.
std::vector<int64_t> ActiveDays(Audience& a, int64_t firstDay, int64_t lastDay) {
  std::vector<int64_t> days{firstDay};
  double stay = 0.3 + 0.3 * a.Real();
  for (int64_t day = firstDay + 1; day <= lastDay; ++day)
    if (a.Real() < stay / (1 + 0.15 * static_cast<double>(day - firstDay))) days.push_back(day);
  return days;
}

void AddImpression(Batches& out, Audience& a, const std::string& uid, int64_t shown) {
  const char* place = a.Pick(kPlaces, kPlaceWeights);
  const char* network = a.Pick(kNetworks, kNetworkWeights);
  const char* format = a.Pick(kFormats, kFormatWeights);
  std::string stamp = std::to_string(shown);
  Json record{{"ad_local_place", *place ? Json(place) : Json()},
              {"ad_message", "impression"},
              {"ad_platform", network},
              {"ad_placement_id", "demo-placement"},
              {"ad_unit", "demo-unit"},
              {"category", format},
              {"timestamp_milli", stamp},
              {"uid", uid}};
  std::string text = record.dump();
  out.Add(kImpressions, TokenUtils::Sha256Hex(text), uid, format, *place ? Value(place) : Value(), "demo-placement",
          network, "demo-unit", "impression", stamp, std::move(text), shown);
}

void SeedPlayer(Batches& out, SeedDemoCounts& counts, Audience& a, int64_t index, int64_t firstDay, int64_t today,
                int64_t now) {
  std::string uid = "demo" + std::to_string(index);
  const char* country = a.Pick(kCountries, kCountryWeights);
  int64_t joined = std::min(now - 1, firstDay * kDay + a.Uniform(0, (today - firstDay + 1) * kDay - 1));
  AddUser(out, uid, a, country, joined);
  ++counts.players;
  std::vector<int64_t> days = ActiveDays(a, joined / kDay, today);
  for (size_t i = 0; i < days.size(); ++i) {
    int64_t at = i == 0 ? joined : std::min(now - 1, days[i] * kDay + a.Uniform(0, kDay - 1));
    std::string stamp = std::to_string(at);
    // The server keeps the newest few sessions of a user; so does the demo.
    if (days.size() - i <= 8) {
      out.Add(kSessions, TokenUtils::Sha256Hex(uid + "/" + stamp), uid, at, at + 30 * kDay);
      ++counts.sessions;
    }
    out.Add(kActivities, TokenUtils::Sha256Hex("a/" + uid + "/" + stamp), uid, "com.example.idletrainer", "1", "1.4.2",
            "android", country, stamp, at);
    ++counts.activities;
    for (int64_t ad = a.Uniform(0, 3); ad > 0; --ad) {
      int64_t shown = at + a.Uniform(0, 3'600'000);
      if (shown >= now) continue;  // not yet
      AddImpression(out, a, uid, shown);
      ++counts.impressions;
    }
  }
}

// A line on `progress` every so many players, for a seeding of minutes.
class Progress {
 public:
  Progress(std::ostream* out, int64_t players)
      : out_(out), players_(players), every_(std::max<int64_t>(players / 20, 50'000)) {}
  void Step(int64_t done) {
    if (!out_ || done % every_ != 0) return;
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start_).count();
    *out_ << "seed-demo: " << done << " of " << players_ << " players (" << seconds << " s)" << std::endl;
  }

 private:
  std::ostream* out_;
  int64_t players_, every_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

SeedDemoCounts SeedDemo(const SeedDemoOptions& options) {
  int64_t now = options.now;
  if (now == 0)
    now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
  // The schema first, made by the store itself.
  OpenTrainerStore(options.database);
  std::unique_ptr<RowSink> sink;
  if (IsPostgresUri(options.database))
    sink = std::make_unique<PostgresSink>(options.database);
  else
    sink = std::make_unique<SqliteSink>(options.database);
  Batches out(*sink);
  SeedDemoCounts counts;
  Audience audience{std::mt19937_64(options.seed)};
  int64_t today = now / kDay, firstDay = today - options.days + 1;
  Progress progress(options.progress, options.players);
  for (int64_t i = 0; i < options.players; ++i) {
    SeedPlayer(out, counts, audience, i, firstDay, today, now);
    progress.Step(i + 1);
  }
  out.FlushAll();
  sink->Finish();
  return counts;
}

int RunSeedDemoCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  SeedDemoOptions options;
  CLI::App app{"Fills a database with made-up players and reports, for trying the operations page.",
               "trainer-server seed-demo"};
  app.add_option("--db", options.database, "The SQLite file or PostgreSQL URI (created or extended)")->required();
  app.add_option("--players", options.players, "Players to make (default 1000)")->check(CLI::Range(1, 100'000'000));
  app.add_option("--days", options.days, "Days they joined over, up to today (default 30)")->check(CLI::Range(1, 3660));
  app.add_option("--seed", options.seed, "Seed of the made-up data (default 1)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    err << "trainer-server seed-demo: " << error.what() << "\n\n" << app.help();
    return 2;
  }
  try {
    options.progress = &err;
    SeedDemoCounts counts = SeedDemo(options);
    out << "seeded " << counts.players << " players, " << counts.sessions << " logins, " << counts.activities
        << " active-user reports and " << counts.impressions << " ad impressions\n";
    return 0;
  } catch (const std::exception& error) {
    err << "trainer-server seed-demo: " << error.what() << '\n';
    return 1;
  }
}
