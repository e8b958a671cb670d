#pragma once

class AppRouter;

// Puts the lesson notes' pages on their routes: the subject chooser, a subject's page and a note.
void registerNotePages(AppRouter& router);
