#pragma once

// The classroom study material's registrations; initDependencies calls them in its order.

// The lesson notes' holder over the question bank's topic use cases.
void initTopic();

// The novels: their sources, repository, use case and app-wide holder, which every sign-in reloads.
void initNovels();

// The past-question browser: its sources, repository, use cases and its app-wide holder.
void initPastQuestions();
// The brochure and the syllabuses: sources, repository, use cases and their two holders.
void initBrochureSyllabus();
// The lesson videos: the remote source over the session store, repository, use cases and the holder.
void initVideos();
