#pragma once

#include "engine/plugin_registrar.h"

// Registers the plug-in's channel handlers with the engine; called once by the runner.
void FileSelectorPluginRegisterWithRegistrar(PluginRegistrar* registrar);
