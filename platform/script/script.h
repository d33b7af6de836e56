// The script backend: mouse, keyboard, clock and file faults driven by a
// script of command lines instead of a person. torix-headless reads them from
// standard input; in-process tests push them with script_push.
#pragma once

// Fresh backend state: no queued commands, pointer hidden (show counter -1
// after the next reset), no beeps, no reads, no faults, real clock, keyboard
// buffer empty. Stops reading standard input: commands come from script_push.
void script_reset();

// Queues one command line (as torix-headless reads them from standard input).
// When the queue is empty at a read that needs a command, the backend acts as
// at the script's end: "torix-headless: script ended" on stderr, exit 3.
void script_push(const char* line);

int script_pointer();   // the driver's show counter (0 = visible)
long script_beeps();    // pf_sound calls so far
long script_reads();    // pf_mouse_read calls so far
