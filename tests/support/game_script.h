// Script lines that play the game through its panel and its boxes, for the
// tests that run torix-headless on cube files.
#pragma once
#include <string>

#include "support/headless.h"

// Panel buttons.
inline const std::string SETUP = click_cell(60, 3), LOAD = click_cell(71, 3);
inline const std::string RESET = click_cell(49, 5), SAVE = click_cell(71, 5);
inline const std::string ROTATE = click_cell(49, 7), UNDO = click_cell(60, 7);
inline const std::string QUIT = click_cell(71, 7);
// The confirmation box's OK and Cancel; the error box's OK.
inline const std::string OK = click_cell(34, 14), CANCEL = click_cell(45, 14);
inline const std::string BOX_OK = click_cell(40, 14);

// The welcome box answered and the clock set.
inline const std::string START = welcome_ok() + "time 1000\n";
// Quit confirmed; the loop reads the mouse once more, the button up.
inline const std::string BYE = QUIT + OK + "wait 1\n";

// `state NAME` (the globals) and `screen NAME` (the page) dump lines.
std::string state(const std::string& name);
std::string screen(const std::string& name);
// The first value of key in a state dump.
long one(const State& s, const char* key);
