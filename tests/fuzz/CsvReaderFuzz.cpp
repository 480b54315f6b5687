// Fuzz target of the table reader: any text either becomes a table that every model of the game
// reads, or is refused with a CSVLoadError. Anything else (a crash, a hang, another exception,
// undefined behaviour) is a finding. The big numbers read are also put through the arithmetic
// the economy uses, since table values feed it directly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/BaseAutoCSVReader.h"
#include "config/BaseConfigCSVAutoModel.h"
#include "config/BigNumUnitCSVAutoModel.h"
#include "config/CSVLoadError.h"
#include "config/CSVLoader.h"
#include "config/MilestoneConfigCSVAutoModel.h"
#include "config/OfflineRewardConfigCSVAutoModel.h"
#include "config/QuestionConfigCSVAutoModel.h"
#include "config/ShopCoinConfigCSVAutoModel.h"
#include "config/TipsConfigCSVAutoModel.h"
#include "config/TrainerConfigCSVAutoModel.h"
#include "core/BigNumber.h"
#include "platform/engine/Resources.h"
#include "support/EveryTypeModel.h"

namespace {

using testsupport::EveryTypeModel;

template <class Model>
std::vector<Model> ReadRows(const CSVTable& table) {
  try {
    return BaseAutoCSVReader<Model>::ReadRows(Model::TypeName, table);
  } catch (const CSVLoadError&) {
    return {};
  }
}

// The economy's operations on two numbers from the table; none may hang or misbehave.
void Exercise(BigNumber a, const BigNumber& b) {
  BigNumber c = a;
  c.Add(b).Multiply(1.09).Times(b);
  c.Minus(a);
  c.Add(a.number);
  BigNumber d = b;
  (void)a.IsBiggerThan(d);
  (void)d.Divide(a);
  (void)c.CurrentDoubleNumber();
  (void)c.FixRealNumber();
  // Without units the text needs no unit table.
  a.FixNumber();
  if (a.units < 1) (void)a.ToString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Fixed here so that subtraction does not reach for the unit table.
  BigNumber::Max_UNITS_D_VALUE = 679;
  const engine::TextAsset text(std::string(reinterpret_cast<const char*>(data), size));
  CSVTable table;
  try {
    table = CSVLoader::LoadCSV(text, "fuzz");
  } catch (const CSVLoadError&) {
    return 0;
  }
  for (const CSVRecord& record : table.Records()) (void)record.ToString();

  try {
    BaseAutoCSVReader<BaseConfigCSVAutoModel>::ReadNative(BaseConfigCSVAutoModel::TypeName, table, "CONFIG_NAME",
                                                          "CONFIG_VALUE");
  } catch (const CSVLoadError&) {
  }
  ReadRows<BigNumUnitCSVAutoModel>(table);
  ReadRows<MilestoneConfigCSVAutoModel>(table);
  ReadRows<OfflineRewardConfigCSVAutoModel>(table);
  ReadRows<QuestionConfigCSVAutoModel>(table);
  ReadRows<ShopCoinConfigCSVAutoModel>(table);
  ReadRows<TipsConfigCSVAutoModel>(table);
  ReadRows<TrainerConfigCSVAutoModel>(table);

  const std::vector<EveryTypeModel> rows = ReadRows<EveryTypeModel>(table);
  for (size_t i = 0; i + 1 < rows.size(); ++i) Exercise(rows[i].big, rows[i + 1].big);
  return 0;
}
