#pragma once

// The functions of the page's JavaScript (page/*.js), as C++ calls them. Coordinates are canvas
// pixels (the drawing buffer's, top-left origin); colours are 0..1. Strings the page hands back are
// malloc'd and freed by the caller.

#include <cstdint>

extern "C" {

// Sizes the canvas's pixels to its place on the page; writes {pixelW, pixelH} as ints, then
// {cssW, cssH} as floats.
void tr_page_fit(void* out);
void tr_page_clear();
void tr_page_clip(float x, float y, float w, float h);
void tr_page_end();
// The still layer: an offscreen canvas the size of the page's. `begin` sends what is drawn
// next into it (cleared to black first when `fresh`): 1, or 2 when it was made or sized anew
// and so cleared whatever was asked; 0 when it cannot be made. `end` sends
// drawing back to the page's canvas; `show` covers the page's canvas with it.
int tr_page_layer_begin(int fresh);
void tr_page_layer_end();
void tr_page_layer_show();
void tr_page_fill(float x, float y, float w, float h, float r, float g, float b, float a);
void tr_page_listen(void* app);
void tr_page_fail(const char* text);
// -1 no full screen for this page, 1 in full screen, 0 not; writes a count that moves with
// each change and each refusal.
int tr_page_fullscreen_state(int* news);
void tr_page_fullscreen_ask(int on);

// Whether the site has the picture at `path` (below the site, as "pictures/...webp").
int tr_picture_known(const char* path);
// The set of pictures the painter draws from now: 1 at the layout's size, 2 at twice it.
void tr_picture_set(int set);
// Starts decoding the picture at `path`, fetched from the site unless it is at hand.
void tr_picture_load(int id, const char* path);
// Fetches the picture at `path` ahead, not decoded, unless it was fetched already.
void tr_picture_fetch(const char* path);
void tr_picture_emoji(int id, const char* glyphs);
// 0 unknown, 1 loading, 2 ready, 3 failed.
int tr_picture_state(int id);
int tr_picture_bytes(int id);
char* tr_picture_error(int id);
void tr_picture_release(int id);
void tr_picture_draw(int id, float x, float y, float w, float h, float r, float g, float b,
                     float a);
void tr_text_draw(const char* text, int pixels, float x, float y, float r, float g, float b,
                  float a);

int tr_audio_available();
int tr_audio_keep(int id, const int16_t* samples, int count, int rate);
void tr_audio_play(int id);
// The music steps back for `seconds` (a fanfare plays), or longer if it already does.
void tr_audio_duck(double seconds);
void tr_audio_loop(int id, int on);
void tr_audio_hold(int on);
// The player's shares of full volume, 0 to 1, for the music and for every other sound.
void tr_audio_volumes(float music, float sound);

char* tr_storage_read(const char* key, int* status);
int tr_storage_write(const char* key, const char* text);
// 0 when another tab of the game keeps the saved game, 1 when this one does.
int tr_storage_owned();

int tr_browser_open(const char* url);
}
