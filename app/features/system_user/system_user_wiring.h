#pragma once

// The system users' registrations: their local store, repository, use cases and holders.
// Called by initDependencies in its order.
void initSystemUser();
