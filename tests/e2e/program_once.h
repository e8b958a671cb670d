#pragma once

#include <gtest/gtest.h>

// The application library keeps its process-wide objects (service locator, router) once it is
// loaded, so the program can start only once per test process; ctest runs each test apart.
inline bool programAlreadyStartedInThisProcess() {
  static int starts = 0;
  return starts++ > 0;
}
