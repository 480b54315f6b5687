// ResponseEntryptOutput: the encrypted reply envelope, {"meta": ..., "data": ...}, each member
// the Base64 text of the salted cipher (opened with AESUtils::DecryptDataFromNet).
#pragma once

#include <string>
#include <string_view>

struct ResponseEntryptOutput {
  std::string data;
  std::string meta;

  // ResponseFormatError when the text is not a JSON object or a member is not text. A missing
  // member reads as empty (and then does not open).
  static ResponseEntryptOutput FromJson(std::string_view text);
};
