#pragma once

class AppRouter;

// The builders of the "events" and "event-details" routes.
void registerEventPages(AppRouter& router);
