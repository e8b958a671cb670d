#pragma once

class EngineInstance;

// Registers every native plug-in with the engine, in a fixed order, before the window shows.
void RegisterAllPlugins(EngineInstance* engine);
