#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tr::sdl {

// An RGBA picture in memory, rows top to bottom, four bytes a pixel.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  std::array<uint8_t, 4> at(int x, int y) const {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  bool empty() const { return width <= 0 || height <= 0; }
};

// Needs the SDL session (SDL2_image) to be open.
bool readPng(const std::filesystem::path& file, Pixels& out, std::string& error);
bool writePng(const std::filesystem::path& file, const Pixels& pixels, std::string& error);

}  // namespace tr::sdl
