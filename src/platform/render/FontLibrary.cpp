/*
 * Turns a font name and pixel size into an opened SDL_ttf face and measures text with it. FileFor
 * resolves the name to a file and remembers the answer; Face then opens that file once for each
 * size and outline. The measuring methods start from Face and give zeros when it returns null.
 * Changing the default font file clears the remembered names but not the opened faces, so pointers
 * already handed out stay valid as long as the library lives.
 */
#include "platform/render/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/FontFace.h"

namespace render {

namespace {

// The default asks for Japanese coverage: the game ships Japanese texts, and the usual
// Japanese faces carry Latin as well. The proportional face of the installed family comes
// first; plain sans-serif often resolves to its fixed-width sibling, which reads badly.
constexpr const char* kDefaultPattern = "IPAPGothic,sans-serif:lang=ja";

// Both substitutions must run before FcFontMatch: they add the configured aliases and the default
// values that matching relies on.
std::filesystem::path FontconfigMatch(const std::string& pattern) {
  if (!FcInit()) return {};
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!query) return {};
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, query, &result);
  std::filesystem::path file;
  FcChar8* name = nullptr;
  // The string belongs to `match`, so it is copied into `file` before the pattern is destroyed.
  if (match && FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch)
    file = reinterpret_cast<const char*>(name);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(query);
  return file;
}

// "DejaVu Sans:bold" is a pattern, "a.ttf" and "fonts/a" are files. The endings are compared
// case-sensitively, so "A.TTF" without a slash counts as a pattern.
bool LooksLikeFile(std::string_view font) {
  return font.find('/') != std::string_view::npos || font.ends_with(".ttf") || font.ends_with(".otf") ||
         font.ends_with(".ttc");
}

bool IsFile(const std::filesystem::path& file) {
  // With an error code the check returns false for an unreadable path instead of throwing.
  std::error_code error;
  return !file.empty() && std::filesystem::is_regular_file(file, error);
}

}  // namespace

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  if (!TTF_WasInit() && TTF_Init() != 0) engine::Log::Error("the font renderer could not start: ", TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // The faces close their fonts as they are destroyed, which must happen before TTF_Quit shuts
  // FreeType down.
  faces_.clear();
  if (TTF_WasInit()) TTF_Quit();
  FcFini();
}

void FontLibrary::SetDefaultFontFile(std::filesystem::path file) {
  defaultOverride_ = std::move(file);
  // The remembered answer for "" may come from the old default. Opened faces are keyed by file, so
  // they remain right.
  files_.clear();
  reportedMissing_ = false;
}

namespace {

// A font file (absolute, or under the assets), or empty when the name is a fontconfig pattern.
std::filesystem::path FileNamed(std::string_view font) {
  if (!LooksLikeFile(font)) return {};
  std::filesystem::path file(font);
  // Without a current engine, a relative path stays relative to the working directory.
  if (file.is_relative() && engine::Engine::TryCurrent()) file = engine::Application::assetsPath() / file;
  return file;
}

}  // namespace

std::filesystem::path FontLibrary::Lookup(std::string_view font) const {
  if (font.empty()) {
    // An override that is not a file gives an empty path; fontconfig is not asked instead.
    if (!defaultOverride_.empty()) return IsFile(defaultOverride_) ? defaultOverride_ : std::filesystem::path();
    return FontconfigMatch(kDefaultPattern);
  }
  if (std::filesystem::path file = FileNamed(font); !file.empty()) return IsFile(file) ? file : std::filesystem::path();
  return FontconfigMatch(std::string(font));
}

std::filesystem::path FontLibrary::FileFor(std::string_view font) {
  // Relative files are remembered by where they resolve to, since that depends on the assets.
  std::filesystem::path named = FileNamed(font);
  // With assets in "/data", "a.ttf" is remembered as "/data/a.ttf"; patterns and "" are their own
  // keys.
  std::string key = named.empty() ? std::string(font) : named.string();
  if (auto it = files_.find(key); it != files_.end()) return it->second;
  std::filesystem::path file = Lookup(font);
  if (file.empty() && !reportedMissing_) {
    reportedMissing_ = true;
    engine::Log::Error("no font found for '", font.empty() ? std::string("default") : std::string(font),
                       "'; texts are not drawn (install fonts-ipafont-gothic or set a font file)");
  }
  // Misses are remembered too, so a missing font is not searched for on every call.
  files_.emplace(std::move(key), file);
  return file;
}

FontFace* FontLibrary::Face(std::string_view font, int size, int outline) {
  if (size <= 0) return nullptr;
  std::filesystem::path file = FileFor(font);
  if (file.empty()) return nullptr;
  // Keyed by the resolved file, so two names that lead to the same file share one face.
  auto key = std::make_tuple(file, size, outline);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
  auto face = std::make_unique<FontFace>();
  face->font = TTF_OpenFont(file.c_str(), size);
  if (!face->font) {
    engine::Log::Error("font ", file.string(), " could not be opened: ", TTF_GetError());
    // The null entry makes later calls return null without opening the file or logging again.
    faces_.emplace(key, nullptr);
    return nullptr;
  }
  // Light hinting keeps glyph widths proportional across sizes, which layout in UI units needs.
  TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(face->font, outline);
  face->file = file;
  face->size = size;
  face->outline = outline;
  face->id = nextFaceId_++;
  return faces_.emplace(key, std::move(face)).first->second.get();
}

FontMetrics FontLibrary::Metrics(std::string_view font, int size) {
  FontFace* face = Face(font, size);
  if (!face) return {};
  // SDL_ttf gives the descent as a negative number, so -5 becomes 5 here.
  return {TTF_FontAscent(face->font), -TTF_FontDescent(face->font), TTF_FontLineSkip(face->font)};
}

int FontLibrary::TextWidth(std::string_view font, int size, std::string_view text) {
  FontFace* face = Face(font, size);
  if (!face || text.empty()) return 0;
  int width = 0;
  // A string_view need not end in a null byte, which SDL_ttf requires.
  std::string copy(text);
  return TTF_SizeUTF8(face->font, copy.c_str(), &width, nullptr) == 0 ? width : 0;
}

size_t FontLibrary::FittingBytes(std::string_view font, int size, std::string_view text, int maxWidth) {
  FontFace* face = Face(font, size);
  if (!face || text.empty()) return 0;
  std::string copy(text);
  int extent = 0, count = 0;
  if (TTF_MeasureUTF8(face->font, copy.c_str(), maxWidth, &extent, &count) != 0) return 0;
  // count is in characters; walk that many UTF-8 sequences.
  size_t bytes = 0;
  // For "aé" and a count of 2 this takes 1 byte, then 2, and returns 3.
  for (int i = 0; i < count && bytes < text.size(); ++i) {
    ++bytes;
    while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
  }
  return bytes;
}

}  // namespace render
