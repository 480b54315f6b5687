// TrainerConfigCSVAutoModel: one row of CSV/trainer_config: the trainer's stages: figure, background and muscle gain
// per level, up to a level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TrainerConfigCSVAutoModel {
  static constexpr std::string_view TypeName = "CSV.AutoConfigCsv.TrainerConfigCSVAutoModel";

  // stage, 1 upward; also the figure shown
  int32_t trainer_id = 0;
  // the trainer level up to which the stage applies
  int32_t trainer_change_level = 0;
  // muscle rate gained per level in this stage
  float trainer_muscle_add = 0;
  // x#y of the male figure on screen
  std::vector<int32_t> trainer_position;
  // x#y of the female figure
  std::vector<int32_t> trainer_position_female;
  // not read by the game
  float trainer_base_speed = 0;
  // background sprite
  std::string bg_resource;
  // background mask colour, "#RRGGBB"
  std::string bg_color;

  template <class Visit>
  static void VisitFields(Visit&& visit) {
    visit("trainer_id", &TrainerConfigCSVAutoModel::trainer_id);
    visit("trainer_change_level", &TrainerConfigCSVAutoModel::trainer_change_level);
    visit("trainer_muscle_add", &TrainerConfigCSVAutoModel::trainer_muscle_add);
    visit("trainer_position", &TrainerConfigCSVAutoModel::trainer_position);
    visit("trainer_position_female", &TrainerConfigCSVAutoModel::trainer_position_female);
    visit("trainer_base_speed", &TrainerConfigCSVAutoModel::trainer_base_speed);
    visit("bg_resource", &TrainerConfigCSVAutoModel::bg_resource);
    visit("bg_color", &TrainerConfigCSVAutoModel::bg_color);
  }
};
