// BaseConfigCSVAutoReader: reads the name/value table CSV/base_config into one object.
#pragma once

#include <string_view>

#include "config/BaseAutoCSVReader.h"
#include "config/BaseConfigCSVAutoModel.h"

class BaseConfigCSVAutoReader : public BaseAutoCSVReader<BaseConfigCSVAutoModel> {
 public:
  static constexpr std::string_view kPath = "CSV/base_config";

  // Reads the table at once; a table that fails to load throws CSVLoadError.
  BaseConfigCSVAutoReader();
  void LoadData();

  BaseConfigCSVAutoModel BaseConfigCSVAutoModelNative;
};
