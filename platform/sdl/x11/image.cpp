// The framebuffer way under X11 without SDL's framebuffer, which is an image
// of the whole window, bars included (32 MB on a 4K screen). Here the picture
// goes to the server through a band of at most BAND_BYTES (and never more
// than the whole picture takes): each part drawn, as an image of its own
// width, into the next bytes of the band that the server has read, then put.
// The parts follow each other closely, so that a crossing's few hundred
// kilobytes stay together in the caches. The band is shared with the server
// (MIT-SHM) where it can attach it, else Xlib sends its bytes in the
// request. The server itself fills the bars. The functions of Xlib and of its shared memory extension
// come from the libraries that SDL's X11 driver has loaded: the game links
// neither.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/present.h"
#include "platform/sdl/sdl.h"
#include "platform/sdl/x11/image.h"

namespace {

constexpr int BAND_BYTES = 4 << 20;

struct Xlib {
  Status (*attributes)(Display*, Window, XWindowAttributes*);
  GC (*create_gc)(Display*, Drawable, unsigned long, XGCValues*);
  int (*free_gc)(Display*, GC);
  int (*fill)(Display*, Drawable, GC, int, int, unsigned, unsigned);
  int (*put)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned);
  XImage* (*image)(Display*, Visual*, unsigned, int, int, char*, unsigned, unsigned, int, int);
  int (*sync)(Display*, Bool);
  int (*flush)(Display*);
  Bool (*extension)(Display*, const char*, int*, int*, int*);
} x;

struct Shm {
  XImage* (*image)(Display*, Visual*, unsigned, int, char*, XShmSegmentInfo*, unsigned, unsigned);
  Bool (*attach)(Display*, XShmSegmentInfo*);
  Bool (*detach)(Display*, XShmSegmentInfo*);
  Bool (*put)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned, Bool);
} shm;

template <typename F>
bool find(F* f, void* p) {
  *f = reinterpret_cast<F>(p);
  return p != nullptr;
}

bool find_xlib() {
  auto f = sdl::xlib_function;
  return find(&x.attributes, f("XGetWindowAttributes")) && find(&x.create_gc, f("XCreateGC")) &&
         find(&x.free_gc, f("XFreeGC")) && find(&x.fill, f("XFillRectangle")) &&
         find(&x.put, f("XPutImage")) && find(&x.image, f("XCreateImage")) &&
         find(&x.sync, f("XSync")) && find(&x.flush, f("XFlush")) &&
         find(&x.extension, f("XQueryExtension"));
}

bool find_shm() {
  void* lib = dlopen("libXext.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) return false;
  return find(&shm.image, dlsym(lib, "XShmCreateImage")) &&
         find(&shm.attach, dlsym(lib, "XShmAttach")) &&
         find(&shm.detach, dlsym(lib, "XShmDetach")) && find(&shm.put, dlsym(lib, "XShmPutImage"));
}

Display* dpy = nullptr;
Window xwin = 0;
GC gc = nullptr;
Visual* visual = nullptr;
int depth = 0;
int shift[3];          // of red, green and blue in a pixel
uint32_t opaque = 0;   // the bits of no colour channel, set where they are alpha
bool swapped = false;  // the server's byte order is not ours

bool shared = false;  // the band is a shared memory segment attached by the server
XShmSegmentInfo segment{};
uint8_t* band = nullptr;
size_t used = 0;           // the bytes of the band in use: the picture's, at most BAND_BYTES
size_t next = 0;           // the first byte not handed out since the server caught up
uint8_t* held = nullptr;   // the part handed out last, w x h pixels
int held_w = 0, held_h = 0;
bool unread = false;       // puts sent that the server may not have done yet

// 32 bits a pixel, each colour channel a byte of its own. SDL gives its
// windows a DirectColor visual where there is one, with a colour map that
// maps each channel's value onto itself.
bool byte_channels(const XImage* probe, const Visual* v) {
  if (probe->bits_per_pixel != 32 || (v->c_class != TrueColor && v->c_class != DirectColor))
    return false;
  unsigned long masks[3] = {v->red_mask, v->green_mask, v->blue_mask};
  for (int i = 0; i < 3; ++i) {
    if (masks[i] != 0xFFul && masks[i] != 0xFF00ul && masks[i] != 0xFF0000ul &&
        masks[i] != 0xFF000000ul)
      return false;
    shift[i] = __builtin_ctzl(masks[i]);
  }
  if (shift[0] == shift[1] || shift[1] == shift[2] || shift[0] == shift[2]) return false;
  opaque = depth == 32 ? ~static_cast<uint32_t>(masks[0] | masks[1] | masks[2]) : 0;
  swapped = (probe->byte_order == LSBFirst) != (SDL_BYTEORDER == SDL_LIL_ENDIAN);
  return true;
}

// An image over the band let go of (the band is not Xlib's to free); null
// afterwards.
void forget(XImage*& image) {
  if (!image) return;
  image->data = nullptr;
  image->f.destroy_image(image);
  image = nullptr;
}

// The server has done every put so far: the whole band may be drawn into.
void catch_up() {
  if (unread) x.sync(dpy, False);
  unread = false;
  next = 0;
}

// A band that the server attaches; false when it cannot (a remote server,
// one in another IPC namespace), with the error kept from Xlib's handler.
bool share_band() {
  int major = 0, event = 0, error = 0;
  if (!find_shm() || !x.extension(dpy, "MIT-SHM", &major, &event, &error)) return false;
  segment.shmid = shmget(IPC_PRIVATE, BAND_BYTES, IPC_CREAT | 0600);
  if (segment.shmid < 0) return false;
  void* at = shmat(segment.shmid, nullptr, 0);
  bool ok = at != reinterpret_cast<void*>(-1) && sdl::x_errors_trap(major);
  if (ok) {
    segment.shmaddr = static_cast<char*>(at);
    segment.readOnly = True;
    ok = shm.attach(dpy, &segment);
    x.sync(dpy, False);
    ok = sdl::x_errors_untrap() == 0 && ok;
  }
  // Gone once both sides have let go, a crash included.
  shmctl(segment.shmid, IPC_RMID, nullptr);
  if (!ok) {
    if (at != reinterpret_cast<void*>(-1)) shmdt(at);
    return false;
  }
  band = static_cast<uint8_t*>(at);
  return true;
}

}  // namespace

namespace sdl {

bool x11_image_open(SDL_Window* win) {
  x11_image_close();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(win, &info) || info.subsystem != SDL_SYSWM_X11 || !find_xlib())
    return false;
  dpy = info.info.x11.display;
  xwin = info.info.x11.window;
  XWindowAttributes a;
  if (!x.attributes(dpy, xwin, &a)) return false;
  visual = a.visual;
  depth = a.depth;
  // A row of an image is its pixels, 4 bytes each, with no padding.
  XImage* probe = x.image(dpy, visual, depth, ZPixmap, 0, nullptr, 3, 1, 32, 0);
  bool fits = probe && probe->bytes_per_line == 12 && byte_channels(probe, visual);
  if (probe) probe->f.destroy_image(probe);
  if (!fits) return false;
  XGCValues v{};
  v.foreground = opaque;  // black
  v.graphics_exposures = False;
  gc = x.create_gc(dpy, xwin, GCForeground | GCGraphicsExposures, &v);
  shared = share_band();
  if (!shared) band = new uint8_t[BAND_BYTES];  // untouched pages cost nothing
  return true;
}

void x11_image_close() {
  if (!dpy) return;
  if (shared) {
    shm.detach(dpy, &segment);
    x.sync(dpy, False);
    shmdt(segment.shmaddr);
  } else {
    delete[] band;
  }
  if (gc) x.free_gc(dpy, gc);
  band = held = nullptr;
  gc = nullptr;
  shared = unread = false;
  used = next = 0;
  dpy = nullptr;
}

uint32_t x11_image_pixel(uint32_t rgb) {
  uint32_t p = opaque;
  for (int i = 0; i < 3; ++i) p |= ((rgb >> (16 - 8 * i)) & 255u) << shift[i];
  return swapped ? __builtin_bswap32(p) : p;
}

void x11_image_picture(int w, int h) {
  catch_up();
  size_t bytes = 4 * static_cast<size_t>(std::max(w, 1)) * std::max(h, 1);
  size_t want = std::min<size_t>(BAND_BYTES, bytes);
  if (want > used) prefault(band + used, want - used);
  used = std::max(used, want);
}

int x11_image_fit(int w) { return static_cast<int>(used / (4 * static_cast<size_t>(std::max(w, 1)))); }

uint8_t* x11_image_part(int w, int h) {
  size_t bytes = 4 * static_cast<size_t>(w) * h;
  if (next + bytes > used) catch_up();
  held = band + next;
  held_w = w;
  held_h = h;
  next += (bytes + 63) & ~static_cast<size_t>(63);  // each part on a cache line of its own
  return held;
}

void x11_image_put(int wx, int wy) {
  char* data = reinterpret_cast<char*>(held);
  int pitch = 4 * held_w;
  XImage* image = shared ? shm.image(dpy, visual, depth, ZPixmap, data, &segment, held_w, held_h)
                         : nullptr;
  // A server that pads its rows otherwise is sent the bytes in the request.
  if (image && image->bytes_per_line != pitch) forget(image);
  if (image && image->bytes_per_line == pitch) {
    shm.put(dpy, xwin, gc, image, 0, 0, wx, wy, held_w, held_h, False);
    unread = true;
  } else if ((image = x.image(dpy, visual, depth, ZPixmap, 0, data, held_w, held_h, 32, pitch))) {
    x.put(dpy, xwin, gc, image, 0, 0, wx, wy, held_w, held_h);  // copied: the part is free
  }
  forget(image);
}

void x11_image_black(int x0, int y0, int w, int h) {
  if (w > 0 && h > 0) x.fill(dpy, xwin, gc, x0, y0, w, h);
}

void x11_image_flush() { x.flush(dpy); }

}  // namespace sdl
