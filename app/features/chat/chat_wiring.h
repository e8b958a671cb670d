#pragma once

// Private messages' registrations: the data source, repository and use cases as factories, the
// two app-wide holders as lazy singletons. Called by initDependencies in its order.
void initChat();
