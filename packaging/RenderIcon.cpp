// render-icon: draws an SVG at a square size into a PNG, through SDL2_image, the way the game
// draws its own art. The packages' 256 px icon is the game's portrait drawn this way.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render-icon SVG SIZE PNG\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  SDL_RWops* source = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* image = source ? IMG_LoadSizedSVG_RW(source, size, size) : nullptr;
  if (source) SDL_RWclose(source);
  if (!image || image->w != size || image->h != size || IMG_SavePNG(image, argv[3]) != 0) {
    std::fprintf(stderr, "render-icon: %s: %s\n", argv[1], SDL_GetError());
    if (image) SDL_FreeSurface(image);
    return 1;
  }
  SDL_FreeSurface(image);
  return 0;
}
