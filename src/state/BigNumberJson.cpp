#include "state/BigNumberJson.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "state/StoreJsonImpl.h"

template struct StoreJson<BigNumber>;

void to_json(nlohmann::json& json, const BigNumber& value) {
  json = {{"number", value.number}, {"units", value.units}, {"CurrentDoubleNumber", value.CurrentDoubleNumber()}};
}

void from_json(const nlohmann::json& json, BigNumber& value) {
  if (!json.is_object()) throw std::invalid_argument("a big number is a JSON object");
  BigNumber read;
  if (auto number = json.find("number"); number != json.end()) {
    if (!number->is_number()) throw std::invalid_argument("\"number\" is not a number");
    read.number = number->get<double>();
  }
  if (auto units = json.find("units"); units != json.end()) {
    // get<int32_t> would truncate 1.5 and wrap 2^32 without a word; a count of thousands
    // that is not a 32-bit integer is damage.
    if (!units->is_number_integer()) throw std::invalid_argument("\"units\" is not an integer");
    // Non-negative integers are held unsigned by the reader.
    bool inRange = units->is_number_unsigned() ? units->get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                                               : units->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                                     units->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!inRange) throw std::invalid_argument("\"units\" is outside the 32-bit range");
    read.units = units->get<int32_t>();
  }
  value = read;
}
