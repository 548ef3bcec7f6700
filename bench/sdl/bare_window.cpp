// The floor for the game's start-up: a bare SDL2 program that opens a window with a
// renderer, presents one frame and quits. Measured the same way as bench_sdl, it shows what
// any SDL program costs on this machine before it draws anything of its own.
//
// With --idle it then stays open for SECONDS, as the floor for the game's idle cost: `wait`
// sleeps on the event queue as a program with nothing to draw should; `present` clears and
// presents 60 frames a second, as a program that draws every frame whether or not anything
// changed.
//
//   bench_sdl_bare_window [WIDTHxHEIGHT] [--idle wait|present SECONDS]
//                                         (default 1080x1920, the size bench_sdl uses)

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/sdl/process_stats.h"

int main(int argc, char** argv) {
  int width = 1080;
  int height = 1920;
  const char* idle = nullptr;
  double idleSeconds = 0;
  bool usage = false;
  for (int i = 1; i < argc && !usage; ++i) {
    if (std::strcmp(argv[i], "--idle") == 0 && i + 2 < argc) {
      idle = argv[i + 1];
      idleSeconds = std::atof(argv[i + 2]);
      usage = std::strcmp(idle, "wait") != 0 && std::strcmp(idle, "present") != 0;
      i += 2;
    } else {
      usage = std::sscanf(argv[i], "%dx%d", &width, &height) != 2;
    }
  }
  if (usage) {
    std::fprintf(stderr,
                 "usage: bench_sdl_bare_window [WIDTHxHEIGHT] [--idle wait|present SECONDS]\n");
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
  std::fflush(stdout);
  if (idle != nullptr) {
    const bool present = std::strcmp(idle, "present") == 0;
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(idleSeconds * 1000);
    Uint64 next = SDL_GetTicks64();
    SDL_Event e;
    for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
      if (!present) {
        SDL_WaitEventTimeout(&e, static_cast<int>(end - now));
        continue;
      }
      while (SDL_PollEvent(&e)) {
      }
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
      // Vsync holds a real display to its rate; a virtual one needs the rest slept.
      next += 1000 / 60;
      const Uint64 after = SDL_GetTicks64();
      if (next > after) SDL_Delay(static_cast<Uint32>(next - after));
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
