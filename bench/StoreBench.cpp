// What one write and one read of the preference store cost, in nanoseconds: the key digest, the
// AES encryption of the value's text and the JSON of a coin-like balance, as the game pays them
// on every tap. The goal for a stored write's digest and encryption is well under 3 µs; the full
// write adds the JSON text and the engine prefs' own bookkeeping. Nothing reaches the disk: game
// time stays at 0, inside the first flush window.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "BenchEngine.h"
#include "net/AESUtils.h"
#include "net/CipherBackend.h"
#include "state/CustomPlayerPrefes.h"
#include "state/MD5Utils.h"
#include "state/StoreJsonImpl.h"

namespace {

// Stands in for a balance: the members and the derived value the game writes for one.
struct CoinLike {
  double number = 0;
  int32_t units = 0;
};
void to_json(nlohmann::json& json, const CoinLike& coin) {
  json = {{"number", coin.number},
          {"units", coin.units},
          {"CurrentDoubleNumber", coin.number * std::pow(1000.0, coin.units)}};
}
void from_json(const nlohmann::json& json, CoinLike& coin) {
  json.at("number").get_to(coin.number);
  json.at("units").get_to(coin.units);
}

}  // namespace

template struct StoreJson<CoinLike>;

namespace {

// One engine for the whole run, and the store on it.
struct StoreOnEngine {
  bench::BenchEngine running{"store"};
  CustomPlayerPrefes store;  // declared after the engine: it goes first
};

StoreOnEngine& Bench() {
  static StoreOnEngine bench;
  return bench;
}

const std::string kCoinText = "{\"CurrentDoubleNumber\":1234567.0,\"number\":1.234567,\"units\":2}";

void BM_Md5Encript(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MD5Utils::Md5Encript("Coin"));
}
BENCHMARK(BM_Md5Encript);

// The cipher alone on the coin's text: BOM, AES-256-CBC, Base64.
void BM_Encrypt(benchmark::State& state) {
  Bench();
  AESUtils::Bytes key(CustomPlayerPrefes::sKEY().begin(), CustomPlayerPrefes::sKEY().end());
  AESUtils::Bytes iv = CipherBackend::Base64Decode(CustomPlayerPrefes::sIV());
  for (auto _ : state) benchmark::DoNotOptimize(AESUtils::AESEncrtyptToStr(kCoinText, key, iv));
}
BENCHMARK(BM_Encrypt);

// What a stored write costs in the store's own work: the digest of the key and the encryption.
void BM_DigestAndEncrypt(benchmark::State& state) {
  Bench();
  AESUtils::Bytes key(CustomPlayerPrefes::sKEY().begin(), CustomPlayerPrefes::sKEY().end());
  AESUtils::Bytes iv = CipherBackend::Base64Decode(CustomPlayerPrefes::sIV());
  for (auto _ : state) {
    benchmark::DoNotOptimize(MD5Utils::Md5Encript("Coin"));
    benchmark::DoNotOptimize(AESUtils::AESEncrtyptToStr(kCoinText, key, iv));
  }
  state.SetLabel("goal: well under 3000 ns");
}
BENCHMARK(BM_DigestAndEncrypt);

// A tap's write of the balance: JSON text, digest, encryption, into the engine's prefs.
void BM_StoreWriteCoin(benchmark::State& state) {
  CustomPlayerPrefes& store = Bench().store;
  CoinLike coin{1.234567, 2};
  for (auto _ : state) {
    coin.number += 0.001;  // a new value each time, as the balance changes on every tap
    store.ReadyToSave("Coin", coin);
  }
}
BENCHMARK(BM_StoreWriteCoin);

// The matching read: digest, lookup, decryption, JSON parse.
void BM_StoreReadCoin(benchmark::State& state) {
  CustomPlayerPrefes& store = Bench().store;
  store.ReadyToSave("Coin", CoinLike{1.234567, 2});
  for (auto _ : state) benchmark::DoNotOptimize(store.ReadyToGetValue("Coin", CoinLike{}));
}
BENCHMARK(BM_StoreReadCoin);

// An integer balance (diamonds) for comparison: no JSON on either side.
void BM_StoreWriteReadLong(benchmark::State& state) {
  CustomPlayerPrefes& store = Bench().store;
  int64_t diamonds = 100;
  for (auto _ : state) {
    store.ReadyToSave("Diamond", ++diamonds);
    benchmark::DoNotOptimize(store.ReadyToGetValue("Diamond", int64_t{0}));
  }
}
BENCHMARK(BM_StoreWriteReadLong);

}  // namespace

BENCHMARK_MAIN();
