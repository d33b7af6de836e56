// The PC speaker as a square wave through waveOut, made in samples: a wait
// while a tone sounds hands the device that many milliseconds of the wave
// and returns once the device has played them (within a bound, should it
// stall). The device is opened by a tone and closed when the tone ends, so
// an idle game holds no audio stream. Without a device the tone is silence;
// the waits still take their time. winmm.dll is loaded by the first tone,
// not at the start: a game that has not beeped yet needs none of it.
#include <vector>

#include "platform/machine/block.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

#include <mmsystem.h>

namespace {

constexpr int RATE = 44100, LEAD_IN = RATE / 100, STALL_MS = 500;
const int16_t AMPLITUDE = 6000;

HWAVEOUT device = nullptr;
HANDLE done = nullptr;  // set by the device as each buffer is played
unsigned tone_hz = 0;
double phase = 0;
bool fresh = false;  // no samples handed over yet since the device opened

// winmm.dll's waveOut functions, once loaded.
struct WaveOut {
  decltype(&waveOutOpen) open;
  decltype(&waveOutReset) reset;
  decltype(&waveOutClose) close;
  decltype(&waveOutPrepareHeader) prepare;
  decltype(&waveOutWrite) write;
  decltype(&waveOutUnprepareHeader) unprepare;
} wave = {};

template <typename F>
void find(HMODULE lib, const char* name, F& fn) {
  fn = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(lib, name)));
}

bool load_wave_out() {
  static HMODULE lib = LoadLibraryW(L"winmm.dll");
  if (!lib || wave.open) return wave.open != nullptr;
  find(lib, "waveOutOpen", wave.open);
  find(lib, "waveOutReset", wave.reset);
  find(lib, "waveOutClose", wave.close);
  find(lib, "waveOutPrepareHeader", wave.prepare);
  find(lib, "waveOutWrite", wave.write);
  find(lib, "waveOutUnprepareHeader", wave.unprepare);
  if (!wave.reset || !wave.close || !wave.prepare || !wave.write || !wave.unprepare) wave.open = nullptr;
  return wave.open != nullptr;
}

bool open_device() {
  if (device) return true;
  if (!load_wave_out()) return false;
  if (!done) done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  WAVEFORMATEX f = {};
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = 1;
  f.nSamplesPerSec = RATE;
  f.wBitsPerSample = 16;
  f.nBlockAlign = 2;
  f.nAvgBytesPerSec = RATE * 2;
  if (!done || wave.open(&device, WAVE_MAPPER, &f, reinterpret_cast<DWORD_PTR>(done), 0,
                           CALLBACK_EVENT) != MMSYSERR_NOERROR) {
    device = nullptr;
    return false;
  }
  fresh = true;
  return true;
}

void close_device() {
  if (!device) return;
  wave.reset(device);
  wave.close(device);
  device = nullptr;
}

// Plays n samples of the tone (after the lead-in of silence that a sound
// server may drop from a new stream) and waits until they are played.
void play(int n, uint16_t ms) {
  std::vector<int16_t> samples(static_cast<size_t>(n + (fresh ? LEAD_IN : 0)), 0);
  size_t i = fresh ? LEAD_IN : 0;
  fresh = false;
  const double step = static_cast<double>(tone_hz) / RATE;
  for (; i < samples.size(); ++i) {
    samples[i] = phase < 0.5 ? AMPLITUDE : static_cast<int16_t>(-AMPLITUDE);
    phase += step;
    if (phase >= 1) phase -= 1;
  }
  WAVEHDR hdr = {};
  hdr.lpData = reinterpret_cast<LPSTR>(samples.data());
  hdr.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof(int16_t));
  if (wave.prepare(device, &hdr, sizeof hdr) != MMSYSERR_NOERROR) {
    Sleep(ms);
    return;
  }
  ResetEvent(done);
  if (wave.write(device, &hdr, sizeof hdr) == MMSYSERR_NOERROR) {
    const DWORD start = GetTickCount(), bound = ms + LEAD_IN * 1000 / RATE + STALL_MS;
    for (DWORD waited; !(hdr.dwFlags & WHDR_DONE) && (waited = GetTickCount() - start) < bound;)
      WaitForSingleObject(done, bound - waited);
  }
  if (!(hdr.dwFlags & WHDR_DONE)) wave.reset(device);
  wave.unprepare(device, &hdr, sizeof hdr);
}

}  // namespace

void pf_sound(uint16_t hz) {
  if (!machine::tone_starts(hz)) return;
  tone_hz = hz;
  phase = 0;
  if (!open_device()) tone_hz = 0;
}

void pf_delay(uint16_t ms) {
  machine::before_block(false);
  if (!device || tone_hz == 0) {
    Sleep(ms);
    return;
  }
  play(static_cast<int>(static_cast<int64_t>(ms) * RATE / 1000), ms);
}

void pf_nosound() {
  tone_hz = 0;
  close_device();
}
