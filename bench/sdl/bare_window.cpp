// The floor for the game's start-up: a bare SDL2 program that opens a window with a
// renderer, presents one frame and quits. Measured the same way as bench_sdl, it shows what
// any SDL program costs on this machine before it draws anything of its own.
//
//   bench_sdl_bare_window [WIDTHxHEIGHT]   (default 1080x1920, the size bench_sdl uses)

#include <SDL.h>

#include <cstdio>

#include "bench/sdl/process_stats.h"

int main(int argc, char** argv) {
  int width = 1080;
  int height = 1920;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
    std::fprintf(stderr, "usage: bench_sdl_bare_window [WIDTHxHEIGHT]\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bench_sdl_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
             : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "bench_sdl_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const double firstFrame = tr::bench::secondsSinceProcessStart();
  const double resident = tr::bench::residentMegabytes();
  const double peak = tr::bench::peakResidentMegabytes();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::printf("renderer: %s\n", info.name);
  std::printf("first frame: %.3f s after the process started\n", firstFrame);
  std::printf("resident memory after it: %.1f MB\n", resident);
  std::printf("peak resident memory up to it: %.1f MB\n", peak);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
