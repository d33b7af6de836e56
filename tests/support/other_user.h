// Running torix-headless as another user, where the tests run as root and
// file permissions would not stop the game.
#pragma once
#include <string>
#include <vector>

// True if setpriv (util-linux) is installed.
bool have_setpriv();
// The command line prefix that runs a program as nobody.
std::vector<std::string> as_nobody();
