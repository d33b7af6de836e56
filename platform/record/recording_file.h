// The recording's file: opened together with its copy of the cube file,
// written line by line, and cut after its last whole line when the disk
// takes no more. recorder.cpp decides what the lines say.
#pragma once
#include <string>

namespace record {

// Opens file (truncated) and FILE.sav, a copy of the cube file, and writes
// the script's head: title and how to replay it. When file cannot be
// written, says so on standard error and returns false.
bool open_file(const char* file, const char* title);
bool file_is_open();
// Whole lines, without and with their end of line.
void put_text(const std::string& text);
void put_line(const std::string& line);
// Hands what was put to the file; when the file cannot take it (a full
// disk), says so once, cuts the file after its last whole line and closes it.
void flush_file();
void close_file();

}  // namespace record
