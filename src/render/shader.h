#pragma once

#include <memory>

// The registry of GLSL programs, addressed by name. The game builds four programs at start-up and
// switches between them while drawing; compile and link problems are printed, never fatal.
// Messages go to standard error; the info log text itself goes to standard output.

// Creates a program object under `name`. An earlier program of that name is forgotten, not deleted.
void createProgram(const char* name);

// Compiles the file at `path` as a vertex (".vert") or fragment (".frag") shader and attaches it to
// the named program, even when it fails to compile.
void attachShader(const char* programName, const char* path);

// Links the named program and prints its info log. A program that does not link is deleted with
// its shaders and its name kept for program 0, so using it draws with the fixed pipeline.
void linkProgram(const char* name);

// Makes the named program current; null returns to fixed-function drawing. An unknown name is
// reported and leaves the current program as it is.
void useProgram(const char* name);

// The program object stored under `name`, or 0 when there is none. Prints nothing.
unsigned int programObject(const char* name);

// Builds "grayscale", "phong", "hblur" and "vblur" from data/shaders/.
void initShaders();

// Returns to fixed-function drawing and deletes every program with its shaders.
void releaseShaders();

// The whole file as zero-terminated text, or null (with a warning) when it cannot be opened.
std::unique_ptr<char[]> readShaderFile(const char* path);
