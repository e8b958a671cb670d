#pragma once

#include <QString>
#include <QWidget>

// What the window shows in place of the program when the user's data folder cannot be used: it
// cannot be written (it is read-only, or another account owns it, as after a run as an
// administrator, or a file stands in its place), or another copy holds it but does not answer.
// What is wrong, the folder, and what to do; "Close" ends the program. Without this the start
// ended at once with no window at all.
class DataFolderProblem : public QWidget {
  Q_OBJECT

 public:
  enum class Kind { unwritable, fileInTheWay, inUse };

  static inline const QString kTitle = QStringLiteral("Kelvora CBT 5 cannot use its data folder");
  static inline const QString kExplanation = QStringLiteral(
      "Your settings, exam history and downloaded questions are kept in this folder, "
      "but the program cannot write there:");
  static inline const QString kRemedy = QStringLiteral(
      "Give this user account the right to write there (the folder should be its own and not "
      "read-only; ask the computer's administrator if you cannot), then start the program again. "
      "The program has changed nothing there.");
  static inline const QString kFileRemedy = QStringLiteral(
      "Move or rename that file (ask the computer's administrator if you cannot), then start the program "
      "again. The program has changed nothing there.");
  static inline const QString kInUseTitle = QStringLiteral("Kelvora CBT 5 is already running");
  static inline const QString kInUseExplanation = QStringLiteral(
      "Another copy of the program holds this folder, where your settings, exam history and downloaded "
      "questions are kept, but it did not answer when asked to bring its window to the front:");
  static inline const QString kInUseRemedy = QStringLiteral(
      "If its window is open, use that one. If no window is open, it may still be closing: wait a "
      "moment and start the program again. If this keeps happening, restart the computer, then start "
      "the program again. The program has changed nothing there.");

  // `problem` says why the folder cannot be written, or what the lock in it names.
  DataFolderProblem(const QString& folder, const QString& problem, QWidget* parent = nullptr);
  DataFolderProblem(Kind kind, const QString& folder, const QString& problem, QWidget* parent = nullptr);
};
