// MENU: the journal and counter, the commands and dialogs, load and save,
// the cube file access and INITCOLOR.
#pragma once
#include <cstdint>

extern uint16_t COUNT;    // rotation counter
extern uint8_t PTR_L;     // entries in the journal, 0..50
extern uint8_t LISTE[51]; // journal, entries 1..PTR_L, oldest first
extern char ZAHL[6];      // the counter's text
extern int16_t G_ERR;     // disk-error code 0..3

void INITCOLOR();
void DIR_FORW(int16_t achse, int16_t wie, int16_t wo);
void DIR_BACK();
void DIS_COUNT();
void DIR_INIT();

// The cube file: an 8-byte settings header, then 100 slots of 210 bytes.
inline constexpr char SAV_NAME[] = "torix.sav";
enum { SLOT_SIZE = 210, HEADER_SIZE = 8 };
int16_t POSITION();
int16_t header_read();   // 0 if the file cannot be opened
int16_t header_write();  // 0 if the file cannot be opened or written
void slot_read(int16_t h);   // the slot read after a successful open
void slot_write(int16_t h);  // the slot write after a successful open

extern const char* MA;
extern const char* MO;
extern const char* MC;
extern const char* ML;
extern const char* MG;
extern const char* MN;
extern const char* MP;
void YES(int16_t z, int16_t za, int16_t ze);
int16_t YES_NO();
void DISZAHL(int16_t x, int16_t y, int16_t anz, int16_t z, int16_t f);

void MINTRO();
int16_t MCONGR();
void MABOUT();
int16_t MRESET();
int16_t MQUIT();
void MROTATE();
void MHELP();
void MSETUP();
void ARROW(int16_t old, int16_t next);
int16_t MLOAD();
void MSAVE();
void MFEHLER(int16_t par);

// Scramble generator: integers 0..32767.
void random_seed(uint16_t seed);
int16_t random_number();
