#pragma once

// The app customisation's registrations: its local and remote sources, repository, use cases
// and holder. Called by initDependencies in its order.
void initCustomization();
