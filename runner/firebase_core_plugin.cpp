/*
 * Defines the registration as an empty function that ignores its registrar.
 */
#include "firebase_core_plugin.h"

void FirebaseCorePluginRegisterWithRegistrar(PluginRegistrar*) {}
