#pragma once

class AppRouter;

// Registers the CBT landing page, the six set-up pages and the three instruction pages.
void registerTestSetupPages(AppRouter& router);
