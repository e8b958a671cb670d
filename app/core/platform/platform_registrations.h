#pragma once

#include <QString>
#include <functional>
#include <vector>

// One platform service that the application needs before it starts; its registration throws
// when the service is not there.
struct PlatformRegistration {
  QString service;
  std::function<void()> registerService;
};

// The application's platform services, in the order they are registered.
std::vector<PlatformRegistration> platformRegistrations();

// Registers each service on its own: a failing one only prints a console warning and the
// others still run. Returns how many failed.
int registerPlatformServices(const std::vector<PlatformRegistration>& registrations = platformRegistrations());
