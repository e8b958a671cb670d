#pragma once

#include <QString>
#include <QWidget>

// What the window shows in place of the program when the user's data folder cannot be written (it
// is read-only, or another account owns it, as after a run as an administrator): what is wrong,
// the folder, and what to do; "Close" ends the program. Without this the start ended at once with
// no window at all.
class DataFolderProblem : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kTitle = QStringLiteral("Kelvora CBT 5 cannot use its data folder");
  static inline const QString kExplanation = QStringLiteral(
      "Your settings, exam history and downloaded questions are kept in this folder, "
      "but the program cannot write there:");
  static inline const QString kRemedy = QStringLiteral(
      "Give this user account the right to write there (the folder should be its own and not "
      "read-only; ask the computer's administrator if you cannot), then start the program again. "
      "The program has changed nothing there.");

  // `problem` says why the folder cannot be written.
  DataFolderProblem(const QString& folder, const QString& problem, QWidget* parent = nullptr);
};
