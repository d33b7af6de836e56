// The PC speaker as a square wave through SDL audio. The device is opened at
// the first tone, and closed again a second after the last one so that an
// idle game keeps no audio stream running. Without an audio device the tone
// is silence; the waits still take their time.
//
// A tone lasts as long as the game waits while it sounds, counted in the
// device's samples rather than on the wall clock: each wait adds its length
// to the tone and returns once the audio thread has made those samples. A
// device that takes long to open, a late audio thread or a buffer boundary
// then neither cuts a beep short nor drops it, nor stretches it.
#include <atomic>

#include "platform/machine/block.h"
#include "platform/platform.h"
#include "platform/sdl/sdl.h"

namespace {

enum { IDLE_CLOSE_MS = 1000, STALL_MS = 500 };
const Sint16 AMPLITUDE = 6000;

SDL_AudioDeviceID device = 0;
bool no_audio = false;  // opening failed once: stay silent
int rate = 44100;
Uint32 silent_since = 0;

// Set by the game, read by the audio thread.
std::atomic<unsigned> tone_hz{0};
std::atomic<Uint64> tone_length{0};  // samples the tone is to last
// Set by the audio thread.
std::atomic<Uint64> tone_made{0};    // samples of the tone made so far
double phase = 0;                    // audio thread only, but for a new tone
int lead_in = 0;                     // silent samples still to start a new stream

void SDLCALL fill(void*, Uint8* stream, int len) {
  Sint16* out = reinterpret_cast<Sint16*>(stream);
  int n = len / static_cast<int>(sizeof(Sint16));
  unsigned hz = tone_hz.load(std::memory_order_acquire);
  Uint64 length = tone_length.load(std::memory_order_acquire);
  Uint64 made = tone_made.load(std::memory_order_relaxed);
  double step = static_cast<double>(hz) / rate;
  for (int i = 0; i < n; ++i) {
    if (lead_in > 0 || hz == 0 || made >= length) {
      if (lead_in > 0) --lead_in;
      out[i] = 0;
      continue;
    }
    out[i] = phase < 0.5 ? AMPLITUDE : static_cast<Sint16>(-AMPLITUDE);
    phase += step;
    if (phase >= 1) phase -= 1;
    ++made;
  }
  if (hz != 0) tone_made.store(made, std::memory_order_release);
}

bool open_audio() {
  if (device) return true;
  if (no_audio) return false;
  sdl::quiet_alsa();
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    no_audio = true;
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  // 23 ms: room for a late audio thread on a loaded machine (a sound
  // server plays silence into a beep that comes too late).
  want.samples = 1024;
  want.callback = fill;
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device) {
    no_audio = true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate = have.freq > 0 ? have.freq : 44100;
  phase = 0;
  // A sound server may drop the first milliseconds of a new stream.
  lead_in = rate / 100;
  SDL_PauseAudioDevice(device, 0);
  return true;
}

}  // namespace

namespace sdl {

bool audio_idle_open() { return device != 0 && tone_hz.load() == 0; }

uint32_t audio_close_due_in() {
  Uint32 since = SDL_GetTicks() - silent_since;
  return since >= IDLE_CLOSE_MS ? 0 : IDLE_CLOSE_MS - since;
}

void audio_close() {
  if (device) SDL_CloseAudioDevice(device);
  device = 0;
}

}  // namespace sdl

void pf_sound(uint16_t hz) {
  if (!machine::tone_starts(hz)) return;
  if (device) SDL_LockAudioDevice(device);
  tone_length.store(0);
  tone_made.store(0);
  phase = 0;
  tone_hz.store(hz, std::memory_order_release);
  if (device) SDL_UnlockAudioDevice(device);
  if (!open_audio()) tone_hz.store(0);
}

// While a tone sounds: its length grows by the wait, and the wait lasts until
// the audio thread has made it (within a bound, should the device stall).
void pf_delay(uint16_t ms) {
  if (!device || tone_hz.load() == 0) {
    machine::before_block(false);
    SDL_Delay(ms);
    return;
  }
  Uint64 length = tone_length.load() + static_cast<Uint64>(ms) * static_cast<Uint64>(rate) / 1000;
  tone_length.store(length, std::memory_order_release);
  Uint32 start = SDL_GetTicks();
  while (tone_made.load(std::memory_order_acquire) < length &&
         SDL_GetTicks() - start < static_cast<Uint32>(ms) + STALL_MS)
    SDL_Delay(1);
}

void pf_nosound() {
  if (tone_hz.exchange(0) != 0) silent_since = SDL_GetTicks();
}
