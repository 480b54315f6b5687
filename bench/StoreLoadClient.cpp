// StoreLoadClient: the load of bench/StoreLoad.sh: keep-alive connections spread over one or more
// trainer-server instances, each sending logins (of devices drawn from the seeded ones) or
// impression reports (one new record a request) as fast as the replies come, for a fixed time.
// Prints one line: requests per second, p50 and p99 latency, errors, and its own CPU time.
#include <httplib.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// The defaults stand for each flag that is not given. The ports have none, and main stops with the
// usage text when the list stays empty.
struct Options {
  std::vector<int> ports;
  std::string route = "login";
  int connections = 32;
  double seconds = 5;
  long devices = 1000;
};

// Reads the arguments as name and value pairs. A last name without a value is left out, and an
// unknown name is skipped together with its value. Each --port adds to the list, while for the
// other flags the last one given wins.
Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i];
    std::string value = argv[i + 1];
    if (name == "--port")
      options.ports.push_back(std::atoi(value.c_str()));
    else if (name == "--route")
      options.route = value;
    else if (name == "--connections")
      options.connections = std::atoi(value.c_str());
    else if (name == "--seconds")
      options.seconds = std::atof(value.c_str());
    else if (name == "--devices")
      options.devices = std::atol(value.c_str());
  }
  return options;
}

// The number goes into both idfv and android_id, so device 7 is "seed-7" in both and the same
// number always names the same device.
std::string LoginBody(long device) {
  std::string id = "seed-" + std::to_string(device);
  return R"({"app_pkg":"com.example.idletrainer","app_id":"it_948a8fc50fa0c628","app_version":"1.0.0","idfa":null,"idfv":")" +
         id + R"(","country":"US","platform":"Android","language":"en","timezone":0,"mcc_mnc":"","carrier":"",)" +
         R"("os_version":"Android OS 13","device_model":"Trainer Phone","device_name":"phone","resolution":"1080x1920",)" +
         R"("uid":"","gaid":"","android_id":")" + id + "\"}";
}

// Connection and counter together keep the records of one run apart: connection 3 at counter 7
// sends ad_unit "load-3-7" with the time 1700000000007.
std::string ReportBody(int connection, long counter) {
  return R"({"record":[{"uid":"u","category":"banner","ad_local_place":"MainBanner","ad_platform":"15","ad_unit":"load-)" +
         std::to_string(connection) + "-" + std::to_string(counter) +
         R"(","ad_message":"impression","timestamp_milli":")" + std::to_string(1700000000000 + counter) + "\"}]}";
}

// Each thread fills its own tally, so no lock is needed; main reads them only after the joins.
struct Tally {
  std::vector<double> latencies;  // milliseconds
  long errors = 0;
};

// Sends one request at a time and waits for its reply. The end is checked only before a request,
// so the last one may finish after it.
void Drive(const Options& options, int connection, std::chrono::steady_clock::time_point end, Tally& tally) {
  // Deals the connections out in turn: with two ports, connection 5 goes to the second.
  int port = options.ports[static_cast<size_t>(connection) % options.ports.size()];
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  client.set_read_timeout(10);
  // A fixed seed for each connection: its draws repeat from run to run, yet differ from its
  // neighbours'.
  std::mt19937_64 random(static_cast<uint64_t>(connection) * 7919 + 1);
  // Any route other than "login" sends reports.
  bool login = options.route == "login";
  const char* path = login ? "/qb_auth/auth_user" : "/qb_report/ads_imp/top_on";
  for (long counter = 0; std::chrono::steady_clock::now() < end; ++counter) {
    std::string body = login ? LoginBody(static_cast<long>(random() % static_cast<uint64_t>(options.devices)))
                             : ReportBody(connection, counter);
    auto start = std::chrono::steady_clock::now();
    httplib::Result result = client.Post(path, body, "application/json");
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // No reply at all counts as an error, as does any status but 200. The request's time is kept
    // either way, so errors are part of the rate and the percentiles.
    if (!result || result->status != 200) ++tally.errors;
    tally.latencies.push_back(took.count());
  }
}

// Reorders the values in place. Of 50 values, 0.99 gives index 49, the largest; the cap keeps a
// fraction of 1 inside the vector.
double Percentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 0;
  size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  if (options.ports.empty()) {
    std::fprintf(stderr,
                 "usage: StoreLoadClient --port P [--port P2] [--route login|report] [--connections N]"
                 " [--seconds S] [--devices N]\n");
    return 2;
  }
  // Sized before the threads start and not resized after, since each thread holds a reference to
  // its element.
  std::vector<Tally> tallies(static_cast<size_t>(options.connections));
  auto begin = std::chrono::steady_clock::now();
  auto end = begin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(options.seconds));
  std::vector<std::thread> threads;
  for (int i = 0; i < options.connections; ++i)
    threads.emplace_back(Drive, std::cref(options), i, end, std::ref(tallies[static_cast<size_t>(i)]));
  for (std::thread& thread : threads) thread.join();
  // Taken after the joins, so the rate also counts the time of requests that ran past the end.
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;

  Tally all;
  for (Tally& tally : tallies) {
    all.latencies.insert(all.latencies.end(), tally.latencies.begin(), tally.latencies.end());
    all.errors += tally.errors;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // User plus system time of the whole process, all threads together.
  double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  double requests = static_cast<double>(all.latencies.size());
  double p50 = Percentile(all.latencies, 0.50);
  double p99 = Percentile(all.latencies, 0.99);
  std::printf("rps=%.0f p50_ms=%.2f p99_ms=%.2f errors=%ld client_cpu_s=%.2f\n", requests / elapsed.count(), p50, p99,
              all.errors, cpu);
  return 0;
}
