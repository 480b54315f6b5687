// An atlas folder of shapes with soft edges and translucent paint (a disc, and a frame sliced by
// 16-unit borders), written for tests where blending shows: tints, partial redraws.
#pragma once

#include <filesystem>
#include <fstream>

namespace guitest {

inline void WriteSoftShapeAtlas(const std::filesystem::path& atlas) {
  std::filesystem::create_directories(atlas);
  std::ofstream(atlas / "Disc.svg")
      << R"(<svg width="64" height="64"><circle cx="32" cy="32" r="27" fill="#E0A040"/>)"
         R"(<rect x="8" y="8" width="48" height="16" fill="#FFFFFF" fill-opacity="0.5"/></svg>)";
  std::ofstream(atlas / "Frame.svg")
      << R"(<svg width="64" height="64"><rect width="64" height="64" rx="12" fill="#F0F0F0"/>)"
         R"(<rect x="16" y="16" width="32" height="32" fill="#208040" fill-opacity="0.75"/></svg>)";
  std::ofstream(atlas / "Frame.json") << R"({"border": {"left": 16, "bottom": 16, "right": 16, "top": 16}})";
}

}  // namespace guitest
