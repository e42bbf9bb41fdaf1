#pragma once

// The name the program was started by, as the decoders' messages print it ("corvantis: can't open
// ..."). Programs that want their own name in those messages set it from argv[0] at start-up.
extern const char* programPath;
