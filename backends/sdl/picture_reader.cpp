#include "backends/sdl/picture_reader.h"

#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tr::sdl {

namespace {

constexpr png_uint_32 kLargestSide = 16384;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng's complaint, kept for the message instead of printed, and back to the setjmp.
void failed(png_structp png, png_const_charp message) {
  auto* why = static_cast<std::string*>(png_get_error_ptr(png));
  *why = message;
  png_longjmp(png, 1);
}

void ignored(png_structp, png_const_charp) {}

// Decodes the PNG open in `in`; nullptr with SDL's error set when libpng refuses it.
SDL_Surface* decodePng(std::FILE* in, const std::filesystem::path& file) {
  std::string why;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, failed, ignored);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    SDL_SetError("cannot start reading %s", file.c_str());
    return nullptr;
  }
  // libpng reports a broken file by jumping back here, past no destructor: what is made
  // below is declared above, and freed on the way out.
  SDL_Surface* volatile surface = nullptr;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    SDL_FreeSurface(surface);
    SDL_SetError("%s is not a readable PNG (%s)", file.c_str(), why.c_str());
    return nullptr;
  }
  // Far past any picture the game cooks (twice the largest a layout may name): a file
  // claiming more is refused before its rows are given memory.
  png_set_user_limits(png, kLargestSide, kLargestSide);
  png_init_io(png, in);
  png_set_sig_bytes(png, 8);  // read already, to tell a PNG
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int colour = png_get_color_type(png, info);
  const bool transparent =
      (colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // Whatever the file holds, eight bits a channel in the order red, green, blue (the one GL
  // takes as it is), and a fourth byte: alpha, or filler where there is none.
  png_set_strip_16(png);
  png_set_packing(png);
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) {
    png_set_expand_gray_1_2_4_to_8(png);
  }
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  if (!transparent) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) {
    png_error(png, "unexpected row size");
  }
  surface = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(width), static_cast<int>(height), 32,
      transparent ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_BGR888);
  if (surface == nullptr) png_error(png, "out of memory");
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    rows[y] = static_cast<png_bytep>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
  }
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return surface;
}

}  // namespace

SDL_Surface* readPicture(const std::filesystem::path& file) {
  std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
  png_byte signature[8] = {};
  if (in && std::fread(signature, 1, sizeof signature, in.get()) == sizeof signature &&
      png_sig_cmp(signature, 0, sizeof signature) == 0) {
    return decodePng(in.get(), file);
  }
  return IMG_Load(file.c_str());
}

}  // namespace tr::sdl
