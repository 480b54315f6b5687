// The JSON form of a BigNumber, as the player data stores it and as records that hold big
// numbers (the trainer's saved model) nest it: {"number": 1.5, "units": 2,
// "CurrentDoubleNumber": 1500000}. CurrentDoubleNumber is written for people reading the data
// and ignored on reading. Kept out of core/BigNumber.h so that the number type stays free of
// the JSON library.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/BigNumber.h"

// A non-finite double is written as null (JSON has no infinity), and reads back as an error.
void to_json(nlohmann::json& json, const BigNumber& value);
// A missing member keeps its zero; a member of the wrong type (units not a 32-bit integer),
// or a JSON value that is not an object, throws (nlohmann::json::exception or
// std::invalid_argument), which the store turns into the caller's default.
void from_json(const nlohmann::json& json, BigNumber& value);
