/*
 * Supplies the program name used until a program assigns its own.
 */
#include "platform/program_path.h"

const char* programPath = "corvantis";
