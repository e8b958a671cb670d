#pragma once

// The home dashboard's app-wide holders as lazy singletons. Called by initDependencies in its order.
void initQuickLinks();
