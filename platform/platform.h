// Services that DOS, the BIOS, the EGA, the mouse driver and the PC speaker
// gave the game. The game modules call only these and the standard library;
// each backend (sdl/, script/, web/, win32/) implements all of them, the
// shared ones through the machine (platform/machine/).
#pragma once
#include <cstdint>

// ---- Files: DOS-like handles. No open ever creates or truncates. ----------
enum { PF_READ_ONLY = 0, PF_WRITE_ONLY = 1 };

int16_t pf_open(const char* name, int16_t access);        // handle >= 0, or -1
int16_t pf_read(int16_t h, void* buf, uint16_t n);         // bytes read, or -1
int16_t pf_write(int16_t h, const void* buf, uint16_t n);  // bytes written, or -1
int32_t pf_seek(int16_t h, int32_t offset);                // offset from start, or -1
int16_t pf_flush(int16_t h);                               // data on the medium: 0, or -1
int16_t pf_close(int16_t h);                               // 0, or -1
// A write that cannot take all its bytes, and a failed flush or close of a
// handle that wrote, leave the file as it was at the open. A handle holds a
// lock on its file, shared to read, exclusive to write, until the close.

// Disk-error callback. When a file operation meets a device error the
// platform calls it with the DOS critical-error code in errval (0 medium
// write-protected, 2 drive not ready, anything else another error) and then
// lets the operation return its failure result. A missing or forbidden file
// is no device error: its open fails without a call.
typedef void (*pf_disk_error_fn)(uint16_t errval, uint16_t ax, uint16_t bp, uint16_t si);
void pf_set_disk_error_handler(pf_disk_error_fn fn);
enum { PF_ERR_WRITE_PROTECT = 0, PF_ERR_NOT_READY = 2, PF_ERR_WRITE_FAULT = 10,
       PF_ERR_GENERAL = 12 };

// ---- Display: a colour-index model of the EGA's 640 x 350 x 16 mode. ------
enum { PF_WIDTH = 640, PF_HEIGHT = 350, PF_HIDDEN_ROWS = 409 };
int16_t pf_display_check();      // 1 if a 640 x 350, 16-colour screen can be shown
void pf_set_mode(uint8_t mode);  // 0x10 graphics (page cleared to 0), 3 text (clears it)
void pf_clear_text();            // clears the text screen
uint8_t* pf_page();              // visible page, PF_WIDTH * PF_HEIGHT bytes, row by row
uint8_t* pf_hidden();            // hidden page, PF_WIDTH * PF_HIDDEN_ROWS bytes
// The game's screen primitives report each rectangle of the visible page
// they write (pixels x1..x2, y1..y2, edges included, clipped by the
// backend), so a backend shows what changed without comparing whole pages.
void pf_page_changed(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// ---- Mouse driver (interrupt 33h functions 0, 1, 2, 3, 4, 7, 8). ----------
int16_t pf_mouse_reset();        // 0: no pointing device; else resets, pointer hidden
void pf_mouse_show();            // raises the show counter towards 0
void pf_mouse_hide();            // lowers it
// Buttons (bit 0 left, 1 right, 2 middle) and position in screen pixels.
// This is where time passes: the backend shows the page and, when nothing
// has changed since the previous read, waits for the next input. What the
// pointer did while the game was blocked (a file operation, the tone, a
// delay) counts no press or release: the first read after it sees the
// buttons as they are then.
void pf_mouse_read(int16_t* buttons, int16_t* x, int16_t* y);
void pf_mouse_set_position(int16_t x, int16_t y);
void pf_mouse_x_limits(int16_t min, int16_t max);
void pf_mouse_y_limits(int16_t min, int16_t max);

// The window's close request, handled as a confirmed Quit. The function is
// called from inside pf_mouse_read and is expected not to return.
void pf_set_close_handler(void (*fn)());

// ---- Keyboard buffer: only tested and emptied. -----------------------------
int16_t pf_key_waiting();        // 1 if a keystroke is waiting
int16_t pf_key_read();           // takes the oldest one

// ---- PC speaker. -----------------------------------------------------------
void pf_sound(uint16_t hz);
void pf_delay(uint16_t ms);
void pf_nosound();

// ---- Break keys: Ctrl-Break, Ctrl-C and Print-Screen. ----------------------
void pf_break_silence();
void pf_break_restore();

// ---- What the platform is told of the game: defined by the game. ----------
// The game itself, which each backend's program runs.
void MAIN();
// The names of the data files that the game opens in its folder.
enum { PF_CUBE_FILE, PF_FONT_FILE, PF_PICTURE_FILE };
const char* pf_data_file(int16_t which);
// How many pixels the runs of a picture file's first n bytes cover, as the
// game draws them: the whole screen, PF_WIDTH * PF_HEIGHT, for a sound one.
int32_t pf_picture_pixels(const uint8_t* bytes, uint16_t n);

// ---- Clock, standard output, end of the process. ---------------------------
int32_t pf_time();               // seconds
void pf_print(const char* s);    // to standard output
[[noreturn]] void pf_exit(int16_t code);  // discards pending terminal input too
