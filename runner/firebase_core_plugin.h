#pragma once

#include "engine/plugin_registrar.h"

// Firebase core: a named placeholder. The application never initialises Firebase, so no SDK is
// linked; the registration keeps its place among the plug-ins and does nothing.
void FirebaseCorePluginRegisterWithRegistrar(PluginRegistrar* registrar);
