#pragma once

// The start-up steps of the application: the main window's options, the shared data folder,
// the console report of framework errors, and the whole start sequence.

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <chrono>
#include <string>

#include "core/startup/single_instance.h"

class AppHost;
class QWidget;

// The program's data folder: on Windows the public one every user of the machine shares, elsewhere the
// user's own.
QString kelvoraDataFolderPath();

// Creates the folder, parents included, when it is missing; its contents are left alone. On POSIX
// the folder is the user's alone (0700), an existing one included.
// Start-up does not depend on it: a failure is only reported on the console.
bool createKelvoraDataFolder(const QString& path = kelvoraDataFolderPath());

// Makes what an older version left in the program's folders the user's alone on POSIX: every
// folder 0700, every file 0600 (the data folder; the company's folder with the settings, the
// database and its journals, the secrets, the web pages' profile; the pictures' cache). Only
// folders of the program's own, never a shared one; nothing on Windows. The second form takes
// the folders (tests use it).
void keepUserDataPrivate();
void keepUserDataPrivate(const QStringList& folders);

// What a start found of the one copy a user runs.
struct FirstCopyClaim {
  SingleInstance::Claim claim = SingleInstance::Claim::first;
  // When the lock cannot be made, or a copy that holds it does not answer: the user's data folder,
  // and why (what is in the way, or what the lock names).
  QString folder;
  QString problem;
  SingleInstance::Obstacle obstacle = SingleInstance::Obstacle::rights;
  // A later start whose first copy did not answer: the window says so instead of the start ending
  // without one.
  bool unanswered = false;
};

// One copy of the program a user: first when this start is the first (it then brings its window to
// the front whenever a later start asks); a later start asks the first to come forward, closes its
// own window and answers later (unanswered when the first did not answer: the window says so);
// unwritable when the lock cannot be made in the user's data folder
// at all (read-only, or another account's), which no other copy explains.
QCoro::Task<FirstCopyClaim> claimFirstCopy();
// The program ends: the camera's pictures its pages still held are removed, and the next start is
// the first again.
void releaseFirstCopy();

// Asks the window manager, once the window is ready, to restore it, size it 1200 × 800, show,
// focus and maximise it. Returns at once; the steps run on the event loop.
void initWindowSize();
// The same steps, awaitable (tests use this).
QCoro::Task<> applyWindowOptions();

// Makes American English the default locale, whatever the system's language: the application
// supports that one locale, and its dates and numbers read the same on every computer.
void useAppLocale();

// The program's fonts: the bundled files registered and the theme's text font made the
// application's, so that every widget is measured in it from the first window on (the theme
// applier keeps it there when the look changes). The test programs start with it too.
void useAppFonts();

// Lets the work still running when the window has gone end, for at most `limit`: service calls
// (a sign-out's revoke) and database statements (a cache write) finish and what awaits them is
// resumed, as is what they start in turn, until a turn of the event loop starts nothing. Without
// it their waiting coroutines would stay suspended, their writes possibly lost. False when work was
// still running at the limit.
bool finishPendingWork(std::chrono::milliseconds limit);
// What of that work is still running, by kind ("database 1, awaited 2"); empty when none.
std::string workStillRunning();

// An optimised build's console leaves out the plain debug lines (a note's whole JSON, a request's
// address): they are for the developer's build. The named traces stay off unless QT_LOGGING_RULES
// turns them on, as in every build.
void leaveOutDebugLines();

// Routes the framework's warnings and errors to the console in one plain form.
void installFrameworkErrorHandler();

// The start sequence: the app's locale, window manager ready, the one copy's lock (a folder that
// cannot be written, or a copy holding it that does not answer, is said in the window, and the
// start goes no further), 100 ms, window options,
// what a crashed run left of the camera's pictures removed, data folder, the program's files made
// private, error handler, dependencies, then the root view inside the app-wide providers.
QCoro::Task<> appMain(AppHost* host);

// The root view: the providers of the app-wide state holders around MainApp.
QWidget* buildRootView();
