// trainer-server: the Idle Trainer game server. Reads the command line, opens the store and the
// operator's settings, and serves until SIGINT or SIGTERM, then drains and exits 0.
#include <pthread.h>
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>
#include <variant>

#include "MigrateCommand.h"
#include "SeedDemoCommand.h"
#include "TrainerServer.h"

namespace {

constexpr const char* kVersion = IT_SERVER_VERSION;

// The raw string is cut in two so that the configuration path built into the program can be
// spliced in. The listen default and the ranges are typed out by hand, so a change to them in
// ParseCommandLine has to be repeated here.
std::string HelpText() {
  return std::string(R"(Usage: trainer-server [options]
       trainer-server migrate --from FILE.db --to postgresql://... [--append]
       trainer-server seed-demo --db FILE|URI --players N --days D

The Idle Trainer game server: the game's endpoints over HTTP, its users, sessions and reports in
one SQLite file or a PostgreSQL database. On SIGINT or SIGTERM it stops accepting, lets the
requests in hand finish (up to 5 seconds) and exits. The migrate command copies an SQLite
database into PostgreSQL (see trainer-server migrate --help); seed-demo fills a database with
made-up players and reports, for trying the operations page (GET /ops, see ops_token).

Options:
  --listen HOST:PORT   address to listen on; [::1]:PORT for IPv6, port 0 for any free one
                       (default 127.0.0.1:8765)
  --db FILE|URI        SQLite file of users, sessions and reports, created when missing, or a
                       PostgreSQL connection URI postgresql://USER@HOST:PORT/NAME
                       (default $XDG_DATA_HOME/idle-trainer/trainer-server.db)
  --config FILE        operator settings, re-read whenever the file changes
                       (default, when present: )") +
         IT_SERVER_DEFAULT_CONFIG + R"(;
                       else built-in ones)
  --threads N          threads serving the connections, 2 to 1024 (default: one per core)
  --workers N          threads running the requests that wait on the database, 1 to 1024
                       (default 32)
  --log-format FORMAT  the log's form: text, or json for one object a line (default text)
  --quiet              no line per request (start-up, settings and failures are still logged)
  --bench-route        also serve GET /bench/fixed, a fixed text (for trying a load tool)
  --version            print the version and exit
  --help               print this help and exit

Exit status: 0 after a stop by signal, 1 when the store, the settings or the address cannot be
used, 2 for a bad command line.
)";
}

// "127.0.0.1:8765", "[::1]:8765", "localhost:0".
bool ParseListen(const std::string& text, std::string& host, int& port) {
  // The last colon divides host from port, since an IPv6 host has colons of its own: "[::1]:8765"
  // splits at index 5 into "[::1]" and "8765".
  size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  host = text.substr(0, colon);
  if (host.front() == '[') {
    // A bare "[::1]" ends up here: its last colon lies inside the brackets, which leaves "[:" as
    // the host.
    if (host.back() != ']') return false;
    host = host.substr(1, host.size() - 2);
  }
  try {
    size_t used = 0;
    port = std::stoi(text.substr(colon + 1), &used);
    // std::stoi stops at the first character that is no digit, so "80x" yields 80 with two of
    // three characters used, and is refused.
    if (used != text.size() - colon - 1) return false;
  } catch (const std::exception&) {
    // No digits at all, or a number too large for int.
    return false;
  }
  // The host can be empty only when it was written "[]". Port 0 passes, as it asks for any free
  // port.
  return !host.empty() && port >= 0 && port <= 65535;
}

std::filesystem::path DefaultDatabase() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty variable counts as unset. With only HOME=/home/u, the result is
  // /home/u/.local/share/idle-trainer/trainer-server.db. The path is only put together here; Serve
  // creates its directories.
  std::filesystem::path base = data && *data   ? std::filesystem::path(data)
                               : home && *home ? std::filesystem::path(home) / ".local" / "share"
                                               : std::filesystem::current_path();
  return base / "idle-trainer" / "trainer-server.db";
}

// The options of the command line, or the exit status when there is nothing to serve (help,
// version, a mistake, which prints one line).
std::variant<TrainerServerOptions, int> ParseCommandLine(int argc, char** argv) {
  TrainerServerOptions options;
  std::string listen = "127.0.0.1:8765", database, config, logFormat = "text";
  bool help = false, version = false, quiet = false;
  CLI::App app{"", "trainer-server"};
  // Called without a name, this removes CLI11's own help flag, so that --help can be an ordinary
  // flag answered with HelpText.
  app.set_help_flag();
  app.add_flag("--help", help);
  app.add_flag("--version", version);
  app.add_option("--listen", listen);
  app.add_option("--db", database);
  app.add_option("--config", config);
  // A value outside the range makes parse throw, which ends in the same one-line message and
  // status 2 as the checks made by hand below.
  app.add_option("--threads", options.threads)->check(CLI::Range(2, 1024));
  app.add_option("--workers", options.workers)->check(CLI::Range(1, 1024));
  app.add_option("--log-format", logFormat);
  app.add_flag("--quiet", quiet);
  app.add_flag("--bench-route", options.benchRoute);
  try {
    app.parse(argc, argv);
    // With --help or --version the address is never used, so a bad one does not get in their way.
    if (!help && !version && !ParseListen(listen, options.host, options.port))
      throw CLI::ValidationError("--listen", "expected HOST:PORT, got '" + listen + "'");
    if (logFormat != "text" && logFormat != "json")
      throw CLI::ValidationError("--log-format", "expected text or json, got '" + logFormat + "'");
  } catch (const CLI::ParseError& error) {
    std::cerr << "trainer-server: " << error.what() << " (run with --help for the options)\n";
    return 2;
  }
  if (help) std::cout << HelpText();
  if (version) std::cout << "trainer-server " << kVersion << '\n';
  if (help || version) return 0;
  options.logRequests = !quiet;
  options.logFormat = logFormat == "json" ? ServerLog::Format::kJson : ServerLog::Format::kText;
  // A PostgreSQL URI is carried in the same path field; Serve tells the two apart with
  // IsPostgresUri.
  options.database = database.empty() ? DefaultDatabase() : std::filesystem::path(database);
  // A file named by the user is passed on without looking whether it exists; the default one is
  // taken only when it does.
  if (!config.empty())
    options.config = config;
  else if (std::filesystem::exists(IT_SERVER_DEFAULT_CONFIG))
    options.config = IT_SERVER_DEFAULT_CONFIG;
  return options;
}

// SIGINT and SIGTERM are taken by one thread that stops the server; they are blocked everywhere
// else (the server's threads inherit this mask).
sigset_t BlockStopSignals() {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // This has to run before the first thread starts. A signal that arrives during start-up then
  // stays pending until sigwait in Serve collects it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  return stopSignals;
}

// Every connection is a descriptor: allow as many as the system lets this process have.
void RaiseDescriptorLimit() {
  rlimit limit{};
  // A process may raise its soft limit up to the hard one without privileges. When either call
  // fails, the server runs with the limit it has.
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

int Serve(const TrainerServerOptions& options, const sigset_t& stopSignals) {
  try {
    std::error_code ignored;
    if (options.database.has_parent_path() && !IsPostgresUri(options.database.string()))
      std::filesystem::create_directories(options.database.parent_path(), ignored);
    TrainerServer server(options);
    // Listening comes before the stopper thread exists, so an exception from here or the
    // constructor reaches the catch with no thread to join.
    server.Listen();
    std::thread stopper([&server, stopSignals] {
      int received = 0;
      // The signal is received in an ordinary thread, not a handler, so Stop is not bound by the
      // restrictions on signal handlers.
      sigwait(&stopSignals, &received);
      server.Stop();
    });
    server.Serve();
    // Wakes a stopper still waiting in sigwait, which would otherwise block the join forever. Stop
    // is then called after Serve has returned, so it must allow for that.
    pthread_kill(stopper.native_handle(), SIGTERM);  // when serving ended by itself
    // The stopper holds a reference to server, so it must end before server is destroyed.
    stopper.join();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "trainer-server: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A command counts only as the first argument. The shifted argv makes its name the callee's
  // argv[0].
  if (argc > 1 && std::string(argv[1]) == "migrate") return RunMigrateCommand(argc - 1, argv + 1, std::cout, std::cerr);
  if (argc > 1 && std::string(argv[1]) == "seed-demo")
    return RunSeedDemoCommand(argc - 1, argv + 1, std::cout, std::cerr);
  std::variant<TrainerServerOptions, int> parsed = ParseCommandLine(argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  // The mask must be set before Serve, which starts threads that inherit it.
  sigset_t stopSignals = BlockStopSignals();
  RaiseDescriptorLimit();
  return Serve(std::get<TrainerServerOptions>(parsed), stopSignals);
}
