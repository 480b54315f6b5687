/*
 * Loads the base configuration during construction, so a finished reader already holds its values.
 */
#include "config/BaseConfigCSVAutoReader.h"

BaseConfigCSVAutoReader::BaseConfigCSVAutoReader() { LoadData(); }

void BaseConfigCSVAutoReader::LoadData() {
  // Replaces the whole object: a repeated call discards values written into it since the last
  // load.
  BaseConfigCSVAutoModelNative = RealLoadNative(BaseConfigCSVAutoModel::TypeName, kPath, "CONFIG_NAME", "CONFIG_VALUE");
}
