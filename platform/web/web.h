// State shared by the parts of the browser backend, and the functions of the
// page that it calls (library.js). The page runs the game on the browser's
// one thread: every wait (the mouse read, the tone, a delay, a stored file)
// hands the thread back to the page until it resumes the game.
#pragma once
#include <cstdint>

#include "platform/machine/mute.h"

extern "C" {
// Files: fetches the shipped data, lays out the working directory, stores
// the cube file on the first visit.
void torix_web_prepare_files();
// Before an open of name: for a file the browser stores, takes its lock
// (shared, or exclusive for a writer) and copies the stored file into the
// working directory. Gives an id of that hold (> 0), 0 for a file not
// stored, WEB_FILE_LOCKED when the lock was not had in time, or
// WEB_FILE_FAULT when the storage could not be read.
int torix_web_file_open(const char* name, int writer);
// After the close of hold id: stores what was written, when wrote, and lets
// go of the lock. 0, or 1 when the storage did not take it (the stored
// file is then as it was).
int torix_web_file_close(int id, int wrote);

// Screen: 1 if the page has a canvas to draw on.
int torix_web_display_ok();
// Shows the canvas (graphics mode) or the text screen (text mode).
void torix_web_mode(int graphics);
// The canvas's size in device pixels, as width << 16 | height.
int32_t torix_web_canvas_size();
// Of the band of w x h RGBA pixels (bytes R, G, B, A) at rgba, rows one
// after another, whose top left pixel belongs at canvas pixel x, y, puts on
// the canvas the part_w x part_h pixels at the band's column part_x, from its
// first row.
void torix_web_put(const uint32_t* rgba, int w, int h, int x, int y, int part_x, int part_w,
                   int part_h);
// The pointer over the canvas: shown (1) or hidden (0).
void torix_web_cursor(int shown);
// The text screen: characters as a terminal prints them, and its clearing.
void torix_web_print(const char* s);
void torix_web_clear_text();

// Input: the page calls torix_web_input (mouse.cpp) with each raw event
// (kind, then its values) while the game waits. This waits, with no
// timer, until the page has given one.
void torix_web_input(int kind, int a, int b, int c);
void torix_web_wait_input();

// Sound: the square wave on (hz) or off, and the wait of ms milliseconds
// that the tone lasts.
void torix_web_sound(int hz);
void torix_web_nosound();
void torix_web_delay(int ms);

// The end of the program: the exit code, for the page to show and keep.
void torix_web_exit(int code);

// 1 with ?mute in the page's address: the beep silenced.
int torix_web_mute_wanted();
// Recording: 1 if the page asks for it (and has made the folder for it);
// the script now written at path (its copy of the cube file at PATH.sav);
// the lines it still lacks; the script complete, to be downloaded.
int torix_web_record_wanted();
void torix_web_record_open(const char* path);
void torix_web_record_tail(const char* lines);
void torix_web_record_done();
}

enum { WEB_FILE_LOCKED = -1, WEB_FILE_FAULT = -2 };

// Kinds of raw events, as the page gives them.
enum {
  WEB_EV_MOVE = 1,   // x, y: the pointer's page pixel
  WEB_EV_DOWN = 2,   // button bit, x, y
  WEB_EV_UP = 3,     // button bit, x, y
  WEB_EV_LOST = 4,   // the page lost the focus: every button counts as up
  WEB_EV_KEY = 5     // keystroke code
};

namespace web {
// Shows the page on the canvas if it changed since it was last shown, and
// the pointer as the show counter has it. Called before every wait, since
// the browser shows nothing while the game holds the thread.
void show_page();
// The page has changed since it was last shown, or the canvas has a new
// size; the page shown.
bool page_dirty();
void present();
// The page's host for the machine's read step and waits (mouse.cpp).
void host_page();

// The picture on the canvas (canvas.cpp): the canvas's size in device
// pixels; whether the picture must be drawn whole (a new size); the page
// drawn whole, or only where its pixels x, y, w, h are shown.
void canvas_size(int w, int h);
bool canvas_stale();
void canvas_draw_all(const uint8_t* page);
void canvas_draw_part(const uint8_t* page, int x, int y, int w, int h);

// The session's recording (record.cpp): started after the files are laid
// out if the page asks for it, brought up to date for the page before
// every wait, and finished at the end of the program.
void record_start();
void record_hold();
void record_end();
}  // namespace web
