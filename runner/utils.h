#pragma once

#include <string>
#include <vector>

// Gives the process a console of its own and sends the standard streams there.
void OpenDebugConsole();

// The process's command-line arguments after the program name, as UTF-8; an argument that
// cannot be converted keeps its place as an empty string.
std::vector<std::string> CommandLineArgumentsUtf8();

// A zero-terminated UTF-16 string as UTF-8; empty for null input and on every failure.
std::string Utf16ToUtf8(const wchar_t* utf16);
