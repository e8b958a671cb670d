#pragma once

class AppRouter;

// The groups layout of "groups" and "groups-main", and the create-group page on its own route.
void registerGroupPages(AppRouter& router);
