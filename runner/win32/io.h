#pragma once

// Stand-in for the C runtime's descriptor names used when redirecting standard streams.

#include <stdio.h>
#include <unistd.h>

inline int _dup2(int from, int to) { return ::dup2(from, to); }
inline int _fileno(FILE* stream) { return ::fileno(stream); }
