// The real trainer-server for the client's integration tests: the program built with this tree
// (IT_SERVER_BINARY), run as a child process on a free loopback port with its own database and
// settings in a temporary folder, and killed when the object goes. Loopback only; every wait
// is bounded.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"

namespace testsupport {

inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A loopback TCP socket bound to a free port; with `listening` it accepts connections into its
// backlog but never answers (a server that hangs), otherwise it is closed at once, leaving a
// port where nothing listens (a server that is down).
class LoopbackPort {
 public:
  explicit LoopbackPort(bool listening) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        (listening && ::listen(fd_, 16) != 0))
      throw std::runtime_error("no loopback port");
    port_ = ntohs(address.sin_port);
    if (!listening) Close();
  }
  ~LoopbackPort() { Close(); }
  LoopbackPort(const LoopbackPort&) = delete;
  LoopbackPort& operator=(const LoopbackPort&) = delete;

  int Port() const { return port_; }
  std::string Domain() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_ = -1;
  int port_ = 0;
};

class TrainerServerProcess {
 public:
  // The settings the tests run the server with: `passphrase` as the reply's pass phrase, and
  // remote values that differ from the shipped table so that their arrival shows.
  static nlohmann::json Settings(const std::string& passphrase) {
    return {{"secret_key", passphrase},
            {"config",
             {{"custom_config",
               {{"interstitial_switch",
                 {{"switch_control", 0},
                  {"time_interval", 77},
                  {"shop_close", {{"interval", 11}, {"switch_control", 0}}},
                  {"milestone_close", {{"interval", 12}, {"switch_control", 1}}},
                  {"reward_close", {{"interval", 13}, {"switch_control", 0}}}}}}},
              {"video_config", {{"all_placement_id", "v0000000000001"}}},
              {"interstitial_config", {{"all_placement_id", "i0000000000002"}}},
              {"banner_config", {{"all_placement_id", "b0000000000003"}}}}},
            {"user_type", {{"default", "u_lady"}}},
            {"geolocation", {{"default_country", "NZ"}}}};
  }

  // The settings the server ships with (server/config/trainer-server.json), which the game's own
  // network record matches: for the tests that play the real game against it.
  static nlohmann::json ShippedSettings() {
    std::ifstream in(std::filesystem::path(IT_ASSETS_DIR) / ".." / "server" / "config" / "trainer-server.json");
    return nlohmann::json::parse(in);
  }

  explicit TrainerServerProcess(const nlohmann::json& settings) {
    std::ofstream(dir_.path() / "settings.json") << settings.dump(2);
    std::vector<std::string> argv{IT_SERVER_BINARY,
                                  "--listen",
                                  "127.0.0.1:0",
                                  "--db",
                                  (dir_.path() / "trainer.db").string(),
                                  "--config",
                                  (dir_.path() / "settings.json").string(),
                                  "--threads",
                                  "4"};
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    int out = ::open(LogFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) throw std::runtime_error("cannot write the server log");
    pid_ = ::fork();
    if (pid_ == 0) {  // only async-signal-safe calls between fork and exec
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::execv(pointers[0], pointers.data());
      ::_exit(127);
    }
    ::close(out);
    if (pid_ < 0) throw std::runtime_error("cannot start trainer-server");
    port_ = WaitForPort(std::chrono::seconds(20));
  }
  ~TrainerServerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  TrainerServerProcess(const TrainerServerProcess&) = delete;
  TrainerServerProcess& operator=(const TrainerServerProcess&) = delete;

  // 0 when the server did not come up.
  int Port() const { return port_; }
  std::string Domain() const { return "127.0.0.1:" + std::to_string(port_); }
  std::filesystem::path LogFile() const { return dir_.path() / "server.log"; }
  // The server's lines so far: one per request ("... GET /geo 200 0.1 ms").
  std::string Log() const { return ReadWholeFile(LogFile()); }
  // One answer of the server's own database, read with the sqlite3 tool: rows on lines, columns
  // split by "|", no final newline.
  std::string Query(const std::string& sql) const {
    std::string command = "sqlite3 -batch -noheader '" + (dir_.path() / "trainer.db").string() + "' \"" + sql + "\"";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  int CountRequests(const std::string& methodAndPath) const {
    std::string log = Log(), needle = " " + methodAndPath + " ";
    int count = 0;
    for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) ++count;
    return count;
  }

 private:
  int WaitForPort(std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      std::string log = Log();
      size_t at = log.find("listening on ");
      if (at != std::string::npos) {
        std::string address = log.substr(at + 13, log.find(' ', at + 13) - at - 13);
        return std::atoi(address.substr(address.rfind(':') + 1).c_str());
      }
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
  }

  TempDir dir_;
  int pid_ = -1;
  int port_ = 0;
};

}  // namespace testsupport
