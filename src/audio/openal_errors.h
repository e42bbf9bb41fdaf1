#pragma once

// Writes every pending OpenAL error to standard error, one "OpenAL[tag] : <text>" line each, or
// "OpenAL : <text>" without a tag. Without a current context there is nothing to drain (OpenAL
// would answer every query with the same made-up error), so nothing is written.
void reportOpenAlErrors(const char* tag = nullptr);
