#pragma once

// The registrations of the pieces core itself provides; called by initDependencies in its order.

// The start-up data: its remote and local sources, repository, use cases and holder.
void initAppData();
// The notifications holder.
void initNotification();
// The app-wide services: reachability, the preference and secret stores, the database, the
// theme and the shared holders.
void initShared();
