#pragma once

// The practice tests' registrations, one routine per part; initDependencies calls them in its
// order.

// The upload of a finished exam to the online ranking, behind the shared result submitter.
void initQuestion();
// The question bank: its stores, download and update, topics and subjects.
void initQuestionBank();
// The running exam, its log, the performance figures and the saved questions.
void initExam();
// The set-up of the next exam, its draws and the holder that prepares and starts it.
void initExamSetup();
