#pragma once

class AppRouter;

// Builds the correction page for the route "exam-correction" from its `id`.
void registerCorrectionPage(AppRouter& router);
