// trainer-server: the Idle Trainer game server. Parses the command line, opens the store and the
// operator's settings, and serves until SIGINT or SIGTERM.
#include <pthread.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "MigrateCommand.h"
#include "TrainerServer.h"

namespace {

constexpr const char* kVersion = IT_SERVER_VERSION;

// "127.0.0.1:8765", "[::1]:8765", "localhost:0".
bool ParseListen(const std::string& text, std::string& host, int& port) {
  size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  host = text.substr(0, colon);
  if (host.front() == '[') {
    if (host.back() != ']') return false;
    host = host.substr(1, host.size() - 2);
  }
  try {
    size_t used = 0;
    port = std::stoi(text.substr(colon + 1), &used);
    if (used != text.size() - colon - 1) return false;
  } catch (const std::exception&) {
    return false;
  }
  return !host.empty() && port >= 0 && port <= 65535;
}

std::filesystem::path DefaultDatabase() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base = data && *data   ? std::filesystem::path(data)
                               : home && *home ? std::filesystem::path(home) / ".local" / "share"
                                               : std::filesystem::current_path();
  return base / "idle-trainer" / "trainer-server.db";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "migrate") return RunMigrateCommand(argc - 1, argv + 1, std::cout, std::cerr);
  TrainerServerOptions options;
  std::string listen = "127.0.0.1:8765";
  std::string database;
  std::string config;
  CLI::App app{"trainer-server: the Idle Trainer game server.", "trainer-server"};
  app.set_version_flag("--version", kVersion, "Print the version and exit");
  app.add_option("--listen", listen, "Address to listen on, HOST:PORT (default 127.0.0.1:8765; port 0: any free one)");
  app.add_option("--db", database,
                 "SQLite file of users, sessions and reports (default $XDG_DATA_HOME/idle-trainer/trainer-server.db),"
                 " or a PostgreSQL URI postgresql://USER@HOST:PORT/NAME");
  app.add_option("--config", config,
                 std::string("Operator settings, re-read when changed (default ") + IT_SERVER_DEFAULT_CONFIG +
                     " when present, else built-in)");
  app.add_option("--threads", options.threads, "Worker threads: connections served at the same time (default 64)")
      ->check(CLI::Range(2, 4096));
  app.add_flag("--bench-route", options.benchRoute,
               "Also serve GET /bench/fixed, a fixed text (the load benchmark's ceiling)");
  bool quiet = false;
  app.add_flag("--quiet", quiet, "No line per request (start-up, settings and failures are still logged)");
  try {
    app.parse(argc, argv);
    if (!ParseListen(listen, options.host, options.port))
      throw CLI::ValidationError("--listen", "expected HOST:PORT, got '" + listen + "'");
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << "trainer-server " << kVersion << '\n';
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "trainer-server: " << error.what() << "\n\n" << app.help();
    return 2;
  }
  options.logRequests = !quiet;
  options.database = database.empty() ? DefaultDatabase() : std::filesystem::path(database);
  if (!config.empty())
    options.config = config;
  else if (std::filesystem::exists(IT_SERVER_DEFAULT_CONFIG))
    options.config = IT_SERVER_DEFAULT_CONFIG;

  // SIGINT and SIGTERM are taken by one thread that stops the server; block them everywhere else
  // (the server's threads inherit this mask).
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    std::error_code ignored;
    if (options.database.has_parent_path() && !IsPostgresUri(options.database.string()))
      std::filesystem::create_directories(options.database.parent_path(), ignored);
    TrainerServer server(options);
    server.Listen();
    std::thread stopper([&server, stopSignals] {
      int received = 0;
      sigwait(&stopSignals, &received);
      server.Stop();
    });
    server.Serve();
    pthread_kill(stopper.native_handle(), SIGTERM);  // when serving ended by itself
    stopper.join();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "trainer-server: " << error.what() << '\n';
    return 1;
  }
}
