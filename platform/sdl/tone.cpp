// The PC speaker as a square wave through SDL audio. The device is opened at
// the first tone, and closed again a second after the last one so that an
// idle game keeps no audio stream running. Without an audio device the tone
// is silence; the waits still take their time.
#include <atomic>

#include "platform/platform.h"
#include "platform/sdl/sdl.h"

namespace {

enum { IDLE_CLOSE_MS = 1000 };
const Sint16 AMPLITUDE = 6000;

SDL_AudioDeviceID device = 0;
bool no_audio = false;  // opening failed once: stay silent
std::atomic<unsigned> tone_hz{0};
int rate = 44100;
double phase = 0;  // audio thread only
Uint32 silent_since = 0;

void SDLCALL fill(void*, Uint8* stream, int len) {
  Sint16* out = reinterpret_cast<Sint16*>(stream);
  int n = len / static_cast<int>(sizeof(Sint16));
  unsigned hz = tone_hz.load(std::memory_order_relaxed);
  double step = static_cast<double>(hz) / rate;
  for (int i = 0; i < n; ++i) {
    if (hz == 0) {
      out[i] = 0;
      continue;
    }
    phase += step;
    if (phase >= 1) phase -= 1;
    out[i] = phase < 0.5 ? AMPLITUDE : static_cast<Sint16>(-AMPLITUDE);
  }
}

bool open_audio() {
  if (device) return true;
  if (no_audio) return false;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    no_audio = true;
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 256;  // 6 ms: the 25 ms beep keeps its length
  want.callback = fill;
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device) {
    no_audio = true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate = have.freq > 0 ? have.freq : 44100;
  phase = 0;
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
  if (hz == 0) {
    pf_nosound();
    return;
  }
  // Set before the device starts, so that its first buffer already sounds.
  tone_hz.store(hz);
  if (!open_audio()) tone_hz.store(0);
}

void pf_delay(uint16_t ms) { SDL_Delay(ms); }

void pf_nosound() {
  if (tone_hz.exchange(0) != 0) silent_since = SDL_GetTicks();
}
