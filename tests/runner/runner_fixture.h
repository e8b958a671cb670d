#pragma once

#include <gtest/gtest.h>
#include <qt_bridge.h>

#include <QCoreApplication>
#include <QEvent>

#include "fake_engine.h"

inline const wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// A clean machine for each test: fake engine reset, 96 DPI, no theme setting, no arguments.
class RunnerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetFakeEngine();
    Win32SetMonitorDpi(Win32PrimaryMonitor(), 96);
    Win32SetRegistryDword(kPersonalizeKey, L"AppsUseLightTheme", std::nullopt);
    Win32SetCommandLine(L"kelvora.exe");
  }
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};
