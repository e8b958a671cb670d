#pragma once

class AppRouter;

// The builders of the brochure and syllabus pages, by their page names.
void registerBrochureSyllabusPages(AppRouter& router);
