#pragma once

class AppRouter;

// The desktop home page of "/main/:tab", the narrow home page of "/home" and "/theme", and the
// top-bar actions in the desktop frame's header.
void registerHomePages(AppRouter& router);
