// The page shown through an SDL renderer: converted into a streaming
// texture, enlarged by whole factors into a target texture with
// nearest-neighbour sampling, then scaled smoothly to the letterboxed
// picture in the renderer's real output size.
#include <cstdint>

#include "platform/machine/layout.h"
#include "platform/machine/palette.h"
#include "platform/platform.h"
#include "platform/sdl/present.h"

namespace {

SDL_Renderer* ren = nullptr;
SDL_Texture* page_tex = nullptr;    // the page, one texel per pixel
SDL_Texture* scaled_tex = nullptr;  // the page enlarged by fx, fy
int scaled_fx = 0, scaled_fy = 0;
int max_tex_w = 0, max_tex_h = 0;  // the renderer's limits, 0 if none
bool software = false;             // draws into the window's framebuffer

bool make_page_texture() {
  if (page_tex) return true;
  page_tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               PF_WIDTH, PF_HEIGHT);
  if (!page_tex) return false;
  SDL_SetTextureBlendMode(page_tex, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(page_tex, SDL_ScaleModeNearest);
  return true;
}

// The enlarged texture for fx, fy; nullptr where the renderer cannot draw
// into textures (the page is then scaled smoothly as it is).
SDL_Texture* scaled_texture(int fx, int fy) {
  if (scaled_tex && scaled_fx == fx && scaled_fy == fy) return scaled_tex;
  if (scaled_tex) SDL_DestroyTexture(scaled_tex);
  scaled_tex = nullptr;
  if (!SDL_RenderTargetSupported(ren)) return nullptr;
  scaled_tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 PF_WIDTH * fx, PF_HEIGHT * fy);
  if (!scaled_tex) return nullptr;
  SDL_SetTextureBlendMode(scaled_tex, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(scaled_tex, SDL_ScaleModeLinear);
  scaled_fx = fx;
  scaled_fy = fy;
  return scaled_tex;
}

// The renderer that SDL_RENDER_DRIVER asks for (or SDL's first choice), with
// vsync where it is a real one: a renderer that only imitates it would
// sleep in every present. Under Wayland none: the compositor never shows a
// torn frame, the game paces its presents itself, and with vsync the first
// present would wait for a frame callback (about 166 ms under Weston).
SDL_Renderer* make_renderer(SDL_Window* win) {
  const char* driver = SDL_GetCurrentVideoDriver();
  bool wayland = driver && SDL_strcmp(driver, "wayland") == 0;
  SDL_Renderer* r = SDL_CreateRenderer(win, -1, wayland ? 0 : SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(win, -1, 0);
  SDL_RendererInfo info;
  if (r && SDL_GetRendererInfo(r, &info) == 0) {
    max_tex_w = info.max_texture_width;
    max_tex_h = info.max_texture_height;
    software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!(info.flags & SDL_RENDERER_ACCELERATED)) SDL_RenderSetVSync(r, 0);
  }
  return r;
}

}  // namespace

namespace sdl {

void renderer_drop_textures() {
  if (scaled_tex) SDL_DestroyTexture(scaled_tex);
  if (page_tex) SDL_DestroyTexture(page_tex);
  scaled_tex = page_tex = nullptr;
  scaled_fx = scaled_fy = 0;
}

bool renderer_output_size(int* w, int* h) {
  if (!ren) return false;
  SDL_GetRendererOutputSize(ren, w, h);
  return true;
}

}  // namespace sdl

namespace {

bool open(SDL_Window* win) {
  ren = make_renderer(win);
  return ren && make_page_texture();
}

void close() {
  sdl::renderer_drop_textures();
  if (ren) SDL_DestroyRenderer(ren);
  ren = nullptr;
}

// The whole page each time: a texture is uploaded whole anyway.
void present(SDL_Window*, const uint8_t* page, const machine::Rect*, int, bool, int cap_w,
             int cap_h) {
  if (!ren || !make_page_texture()) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(page_tex, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < PF_HEIGHT; ++y) {
      Uint32* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(pixels) + y * pitch);
      const uint8_t* src = page + y * PF_WIDTH;
      for (int x = 0; x < PF_WIDTH; ++x) row[x] = PF_EGA_ARGB[src[x] & 15];
    }
    SDL_UnlockTexture(page_tex);
  }
  int ow = 1, oh = 1;
  SDL_GetRendererOutputSize(ren, &ow, &oh);
  machine::Rect area = view::drawn_area(ow, oh, cap_w, cap_h);
  machine::Rect r = view::picture_rect(ow, oh, cap_w, cap_h);
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  int fx = view::prescale_factor(r.w, PF_WIDTH, max_tex_w);
  int fy = view::prescale_factor(r.h, PF_HEIGHT, max_tex_h);
  SDL_Texture* big = scaled_texture(fx, fy);
  if (big && SDL_SetRenderTarget(ren, big) == 0) {
    SDL_RenderCopy(ren, page_tex, nullptr, nullptr);
    SDL_SetRenderTarget(ren, nullptr);
  } else {
    big = nullptr;
    SDL_SetTextureScaleMode(page_tex, SDL_ScaleModeLinear);
  }
  SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
  // The software renderer's framebuffer is the window's: beyond the drawn
  // area it is left black and untouched, as with the framebuffer way.
  SDL_Rect drawn{area.x, area.y, area.w, area.h};
  if (software && (area.w < ow || area.h < oh))
    SDL_RenderFillRect(ren, &drawn);
  else
    SDL_RenderClear(ren);
  SDL_RenderCopy(ren, big ? big : page_tex, nullptr, &dst);
  SDL_RenderPresent(ren);
  if (!big) SDL_SetTextureScaleMode(page_tex, SDL_ScaleModeNearest);
}

}  // namespace

namespace sdl {

const PresentPath RENDERER = {open, close, present};

}  // namespace sdl
