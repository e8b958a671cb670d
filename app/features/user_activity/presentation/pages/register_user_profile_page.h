#pragma once

class AppRouter;

// Puts the member profile page on the router.
void registerUserProfilePage(AppRouter& router);
