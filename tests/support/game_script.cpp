#include "support/game_script.h"

std::string state(const std::string& name) { return "state " + name + "\n"; }
std::string screen(const std::string& name) { return "screen " + name + "\n"; }
long one(const State& s, const char* key) { return s.at(key).at(0); }
