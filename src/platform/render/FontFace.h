// FontFace: one opened font at one pixel size (and outline), shared by the font library's
// measurements and the canvas's text cache. Private to platform/render.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>

namespace render {

struct FontFace {
  TTF_Font* font = nullptr;
  std::filesystem::path file;
  int size = 0;
  int outline = 0;
  int id = 0;  // unique per face: the text cache's key

  FontFace() = default;
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  ~FontFace() {
    if (font) TTF_CloseFont(font);
  }
};

}  // namespace render
