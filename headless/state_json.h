// The `state FILE` dump of torix-headless: every game global, the driver's
// show counter, the beeps and the mouse reads, as one JSON object in path.
#pragma once

bool script_write_state(const char* path);  // false if the file cannot be written
