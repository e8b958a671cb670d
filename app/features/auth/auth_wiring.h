#pragma once

// The sign-in feature's registrations: the session store, the member calls' token source, the
// auth service, its use cases and holders. Called by initDependencies in its order.
void initAuth();
