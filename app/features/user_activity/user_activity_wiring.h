#pragma once

// A member's activity: the data source, repository and use cases as factories, the app-wide
// holder as a lazy singleton. Called by initDependencies in its order.
void initUserActivity();
