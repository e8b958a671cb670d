#pragma once

// The home dashboard: its app-wide holders as lazy singletons, the feed's source, repository and
// use case as factories. Called by initDependencies in its order.
void initQuickLinks();
void initFeeds();
