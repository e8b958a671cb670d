#pragma once

class AppRouter;

// The video lesson list, the details page (with and without an id) and the embedded player.
void registerVideoPages(AppRouter& router);
