#pragma once

// The one symbol the engine looks up in the application library, and its signature.
// The application builds its root view from the entry-point arguments and hands it over;
// the engine owns the returned widget from then on. A null result means start-up failed.

class QWidget;

extern "C" {
using KelvoraAppMain = QWidget* (*)(int argc, const char* const* argv);
}

inline constexpr const char* kAppEntrySymbol = "kelvora_app_main";
