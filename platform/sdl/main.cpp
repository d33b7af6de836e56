// The desktop game: the real MAIN over the SDL backend.
#define SDL_MAIN_HANDLED
#include <cstdlib>

#include "platform/machine/dos_files.h"
#include "platform/platform.h"
#include "platform/record/recorder.h"
#include "platform/posix/posix.h"
#include "platform/sdl/sdl.h"

namespace {
// Every way out of the process passes here: the audio stream and the
// connection to the display are given back in order. The game always sets
// the text mode before it ends; a window still in the graphics mode means
// that the connection to the display broke under it (the X library ends
// the process then), and nothing more can be said to the display: trying
// would wait for its answer forever. A fatal stop's message box comes
// while SDL still holds its connection: an X server that loses its last
// client resets (or ends), and the box's own connection would then be cut.
void shut_down() {
  record::end();
  if (sdl::window() && !sdl::in_text_mode()) return;
  sdl::audio_close();
  sdl::close_window();
  sdl::fatal_stop_box();
  // SDL would wait for ever to unmap a window that another program destroyed.
  if (!sdl::x11_window_destroyed()) SDL_Quit();
}
}  // namespace

int main() {
  pf_posix_open_standard_descriptors();
  sdl::trace("start");
  sdl::quiet_wayland();
  // Ctrl-C stays the break key that the game silences, not a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A window, not a game that takes over the desktop's compositor.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A puzzle left alone lets the screen saver come.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The game reads no text: the X input method need not read the locale's
  // table of compose sequences, a third of the time to the first frame.
  // (Wayland's keyboard library would call an empty table an error.)
  if (!sdl::choose_video_driver()) setenv("XCOMPOSEFILE", "/dev/null", 0);
  // A font or picture too short or damaged is told on standard error.
  dos_files::read_hook = dos_files::check_data;
  SDL_SetMainReady();
  pf_posix_ignore_file_size_signal();
  pf_posix_ignore_pipe_signal();
  sdl::record_start();
  std::atexit(shut_down);
  MAIN();
  return 0;
}
