/*
 * Holds compile-time text keys in three namespaces, one each for routes, page classes and layouts,
 * so that a call site says which kind of name it means. Every key is an inline constexpr char
 * array: any number of source files can include it without a duplicate definition, and it is ready
 * before any static object is constructed. A misspelt constant stops the build, where a misspelt
 * literal would still compile. The header has no logic and includes nothing, so it stays cheap to
 * include anywhere.
 */
#pragma once

// The names of the routes and page classes that code refers to, defined once: the route table
// uses the same constants, so a name at a call site cannot drift from the table.

namespace routes {

// These are arrays, not string objects: sizeof counts the closing zero, so kMain takes 5 bytes for
// its 4 letters. Comparing two of them with == compares addresses, so compare the text instead.
inline constexpr char kMain[] = "main";
inline constexpr char kLogin[] = "login";
inline constexpr char kSignup[] = "signup";
inline constexpr char kSetUsername[] = "set-username";
// This and setup.completed join their parts with a dot, while the other compound routes use
// hyphens. The text therefore cannot be worked out from the constant's name.
inline constexpr char kSetupProfile[] = "setup.profile";
inline constexpr char kPhotoUploadView[] = "photo-upload-view";
inline constexpr char kSetupCompleted[] = "setup.completed";
// Differs from verify-otp below by one word in the middle; they are two separate keys, so swapping
// the constants still compiles.
inline constexpr char kVerifyAuthOtp[] = "verify-auth-otp";
inline constexpr char kVerifyOtp[] = "verify-otp";
inline constexpr char kResetPassword[] = "reset-password";
inline constexpr char kDynamicPages[] = "dynamic-pages";
// The spelling is part of the key: correcting it here alone would miss any place that writes the
// text out itself.
inline constexpr char kLeadersboard[] = "leadersboard";
inline constexpr char kNews[] = "news";
inline constexpr char kStudyVideoLesson[] = "study-video-lesson";
inline constexpr char kStudyNotesSubjects[] = "study-notes-subjects";
inline constexpr char kStudySubjectDetails[] = "study-subject-details";
inline constexpr char kStudyNoteContent[] = "study-note-content";
inline constexpr char kCustomSimulatorPage[] = "custom-simulator-page";
inline constexpr char kJambSimulatorPage[] = "jamb-simulator-page";
inline constexpr char kChallengeSimulatorPage[] = "challenge-simulator-page";
inline constexpr char kNecoSimulatorPage[] = "neco-simulator-page";
inline constexpr char kWaecSimulatorPage[] = "waec-simulator-page";
inline constexpr char kJambInstruction[] = "jamb-instruction";
// One key covers both names here, although the simulator routes above keep one for each.
inline constexpr char kWaecNecoInstruction[] = "waec-neco-instruction";
inline constexpr char kCustomSetup[] = "custom-setup";
inline constexpr char kCustomInstruction[] = "custom-instruction";
inline constexpr char kExamSession[] = "exam-session";
inline constexpr char kExamPerformance[] = "exam-performance";
inline constexpr char kExamCorrection[] = "exam-correction";
inline constexpr char kQuestionUpdates[] = "question-updates";
inline constexpr char kSystemUsers[] = "system-users";

}  // namespace routes

// The page classes whose builders code registers with setPageBuilder (or the router itself uses).
namespace pages {

// In this namespace each text is its constant's name without the leading k, capitals included.
inline constexpr char kSplashScreen[] = "SplashScreen";
inline constexpr char kHomePageDesktop[] = "HomePageDesktop";
inline constexpr char kNovelPageDesktop[] = "NovelPageDesktop";
inline constexpr char kNovelChapterSummaryPageDesktop[] = "NovelChapterSummaryPageDesktop";
inline constexpr char kLoginPageDesktop[] = "LoginPageDesktop";
inline constexpr char kSignUpPageDesktop[] = "SignUpPageDesktop";
inline constexpr char kForgotPasswordRecoveryPageDesktop[] = "ForgotPasswordRecoveryPageDesktop";
inline constexpr char kResetPasswordPageDesktop[] = "ResetPasswordPageDesktop";
// OTP is in capitals here but Otp in the route constants, so a search that minds case finds only
// one of the two.
inline constexpr char kAccountRecoveryOTPPageDesktop[] = "AccountRecoveryOTPPageDesktop";
inline constexpr char kOnBoard[] = "OnBoard";
inline constexpr char kSignUpUsernamePageDesktop[] = "SignUpUsernamePageDesktop";
inline constexpr char kSignUpProfilePageDesktop[] = "SignUpProfilePageDesktop";
inline constexpr char kSignUpPhotoPageDesktop[] = "SignUpPhotoPageDesktop";
inline constexpr char kSignUpCompletedPageDesktop[] = "SignUpCompletedPageDesktop";
inline constexpr char kTestPage[] = "TestPage";
inline constexpr char kJambSimulatorPageDesktop[] = "JambSimulatorPageDesktop";
inline constexpr char kChallengeSimulatorPageDesktop[] = "ChallengeSimulatorPageDesktop";
inline constexpr char kNecoSimulatorPageDesktop[] = "NecoSimulatorPageDesktop";
inline constexpr char kWaecSimulatorPageDesktop[] = "WaecSimulatorPageDesktop";
inline constexpr char kCustomSimulatorPageDesktop[] = "CustomSimulatorPageDesktop";
inline constexpr char kJambInstructionPageDesktop[] = "JambInstructionPageDesktop";
inline constexpr char kWaecNecoInstructionPageDesktop[] = "WaecNecoInstructionPageDesktop";
inline constexpr char kCustomSetupPageDesktop[] = "CustomSetupPageDesktop";
inline constexpr char kCustomInstructionPageDesktop[] = "CustomInstructionPageDesktop";
inline constexpr char kExamQuestionPageDesktop[] = "ExamQuestionPageDesktop";
inline constexpr char kExamPerformancePage[] = "ExamPerformancePage";
inline constexpr char kExamCorrectionPage[] = "ExamCorrectionPage";
// Plural in Questions, unlike the route question-updates, so neither text can be derived from the
// other.
inline constexpr char kQuestionsUpdates[] = "QuestionsUpdates";
inline constexpr char kSystemUsersPage[] = "SystemUsersPage";
// This text is also the tail of ExamPerformancePage, so match whole names, never endings.
inline constexpr char kPerformancePage[] = "PerformancePage";
inline constexpr char kNoteSubjectsPage[] = "NoteSubjectsPage";
inline constexpr char kSubjectDetailsPageDesktop[] = "SubjectDetailsPageDesktop";
inline constexpr char kTopicDetailsPage[] = "TopicDetailsPage";
inline constexpr char kPastQuestionPageDesktop[] = "PastQuestionPageDesktop";
inline constexpr char kStudyPastQuestionPage[] = "StudyPastQuestionPage";
inline constexpr char kStudyVideoLessonDesktop[] = "StudyVideoLessonDesktop";
inline constexpr char kJambBrochurePage[] = "JambBrochurePage";
inline constexpr char kCoursePage[] = "CoursePage";
inline constexpr char kBrochureDetailsPage[] = "BrochureDetailsPage";
inline constexpr char kJambSyllabusPage[] = "JambSyllabusPage";
inline constexpr char kWaecSyllabusPage[] = "WaecSyllabusPage";
inline constexpr char kSyllabusDetailsPage[] = "SyllabusDetailsPage";

}  // namespace pages

// The intermediate layouts whose builders code registers with setLayoutBuilder.
namespace layouts {

// Layout names put Desktop first, where page names that carry the word put it last:
// DesktopNovelMainPage is a layout, NovelPageDesktop a page.
inline constexpr char kDesktopAuthLayoutPage[] = "DesktopAuthLayoutPage";
inline constexpr char kDesktopPastQuestionMainPage[] = "DesktopPastQuestionMainPage";
inline constexpr char kDesktopNovelMainPage[] = "DesktopNovelMainPage";

}  // namespace layouts
