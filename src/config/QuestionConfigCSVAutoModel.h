// QuestionConfigCSVAutoModel: one row of CSV/question_config: the milestone quizzes: milestone n asks question n.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct QuestionConfigCSVAutoModel {
  static constexpr std::string_view TypeName = "CSV.AutoConfigCsv.QuestionConfigCSVAutoModel";

  // equals the milestone id
  int32_t question_id = 0;
  // localization key of the question ('#' shows as a comma)
  std::string question_content;
  // 1: text answers; anything else: pictures
  int32_t answer_type = 0;
  // sprite of the right answer
  std::string img_answer_resource_1;
  // sprite of the wrong answer
  std::string img_answer_resource_2;
  // localization key of the right answer
  std::string text_answer_resource_1;
  // localization key of the wrong answer
  std::string text_answer_resource_2;
  // milestone reward factor after a wrong answer
  float wrong_answer_multi = 0;

  template <class Visit>
  static void VisitFields(Visit&& visit) {
    visit("question_id", &QuestionConfigCSVAutoModel::question_id);
    visit("question_content", &QuestionConfigCSVAutoModel::question_content);
    visit("answer_type", &QuestionConfigCSVAutoModel::answer_type);
    visit("img_answer_resource_1", &QuestionConfigCSVAutoModel::img_answer_resource_1);
    visit("img_answer_resource_2", &QuestionConfigCSVAutoModel::img_answer_resource_2);
    visit("text_answer_resource_1", &QuestionConfigCSVAutoModel::text_answer_resource_1);
    visit("text_answer_resource_2", &QuestionConfigCSVAutoModel::text_answer_resource_2);
    visit("wrong_answer_multi", &QuestionConfigCSVAutoModel::wrong_answer_multi);
  }
};
