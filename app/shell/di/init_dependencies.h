#pragma once

#include <vector>

#include "core/di/provider_scope.h"

// Fills the process's service locator, once, before the first lookup: one routine per
// feature in a fixed order, then the shared registrations. Registration builds nothing.
void initDependencies();

// The providers of the app-wide state holders, in their fixed order, each looking its holder
// up in the service locator (app_providers.cpp).
std::vector<Provider> appProviders();
