#pragma once

class AppRouter;

// The news pages on "news", "news-filter" and "news-details".
void registerNewsPages(AppRouter& router);
