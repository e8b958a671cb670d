#pragma once

class AppRouter;

// Puts the member profile page and the member activities page on the router.
void registerUserProfilePage(AppRouter& router);
