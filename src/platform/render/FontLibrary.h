// FontLibrary: the fonts labels are drawn with, found through fontconfig (a sans-serif face that
// covers Latin and Japanese by default) or named by a setting, opened once per pixel size, and
// the text measurements that layout needs. A label names its font as "" (the default), a
// fontconfig pattern ("DejaVu Sans:bold"), or a font file (absolute, or under the assets).
// Process-wide; main thread only. Sizes are pixels of the font's em.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace render {

struct FontFace;

struct FontMetrics {
  int ascent = 0;
  int descent = 0;     // below the baseline, as a positive number
  int lineHeight = 0;  // the font's recommended distance between baselines
};

class FontLibrary {
 public:
  static FontLibrary& Shared();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // --- the setting: a font file used instead of the fontconfig default (empty: none)
  void SetDefaultFontFile(std::filesystem::path file);
  // The file behind a font name; empty when nothing can be found.
  std::filesystem::path FileFor(std::string_view font);
  bool IsAvailable(std::string_view font) { return !FileFor(font).empty(); }

  // --- measuring (pixels); all zero without a usable font
  FontMetrics Metrics(std::string_view font, int size);
  int TextWidth(std::string_view font, int size, std::string_view text);
  // The number of bytes at the start of `text` that fit in `maxWidth`, on character boundaries.
  size_t FittingBytes(std::string_view font, int size, std::string_view text, int maxWidth);

  // The opened face, for the canvas; null without a usable font. An outline face draws the
  // glyphs' outlines `outline` pixels wide.
  FontFace* Face(std::string_view font, int size, int outline = 0);

 private:
  FontLibrary();
  std::filesystem::path Lookup(std::string_view font) const;

  std::filesystem::path defaultOverride_;
  std::map<std::string, std::filesystem::path, std::less<>> files_;
  std::map<std::tuple<std::filesystem::path, int, int>, std::unique_ptr<FontFace>> faces_;
  bool reportedMissing_ = false;
  int nextFaceId_ = 1;
};

}  // namespace render
