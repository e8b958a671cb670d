#pragma once

// A plug-in's handle on the engine. Each plug-in exports one function,
// `<RegistrationName>RegisterWithRegistrar(PluginRegistrar*)`, that the runner calls once.

class PluginRegistrar;
