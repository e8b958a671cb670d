#pragma once

// Registers the community questions' data source, repository, use cases and state holders.
void initSchoolQuestions();
