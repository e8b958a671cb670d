#pragma once

class AppRouter;

// The groups layout of "groups" and "groups-main", the group's own page, profile, admin card, members
// and gallery, and the create-group page, each on its route.
void registerGroupPages(AppRouter& router);
