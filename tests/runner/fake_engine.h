#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_api.h"

// What the fake engine was asked, with switches for its failures; reset before each test.
struct FakeEngineState {
  bool failEngine = false;
  bool failView = false;
  // A top-level message the engine claims as handled, answering 0.
  std::optional<UINT> claimedMessage;

  // registrarForPlugin, the registration functions and the engine calls, in order.
  std::vector<std::string> calls;
  std::function<void()> nextFrame;
  QPointer<QWidget> view;
  QSize viewSize;
  std::vector<std::string> arguments;
  std::wstring assetsPath;
  std::wstring icuDataPath;
  std::wstring appLibraryPath;
  int liveControllers = 0;
  int fontReloads = 0;
};

FakeEngineState& fakeEngine();
void resetFakeEngine();
// Runs the next-frame callback once, as the engine does after drawing.
void fireNextFrame();
// The registration name a fake registrar stands for; empty for an unknown one.
std::string fakeRegistrarName(PluginRegistrar* registrar);
