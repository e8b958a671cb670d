#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class Button;
class QLabel;

// The sheet that asks a student to confirm the submission of an exam: a heading, the caller's
// message and the choices "Back to Test" and "Submit Test". While it is open it holds the
// keyboard: R goes back, Y submits, and no other key reaches the page below.
class SubmitModal : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCardWidth = 490;
  static constexpr int kCardHeight = 351;

  // `message` is rich text shown as given. Neither action closes the sheet by itself.
  SubmitModal(std::function<void()> onCancel, std::function<void()> onConfirm, QString message,
              QWidget* parent = nullptr);

  // The exam page's message, "You have 12 of 50 questions Attempted", as rich text: from the
  // first count to the space after the second in the accent colour, the rest in the body
  // colour; all white in the dark look (that of `context`, or the application's without one).
  static QString attemptedMessage(int attempted, int total, const QWidget* context = nullptr);

  // While a submission runs, "Submit Test" shows its spinner and neither it nor Y acts, so that
  // one exam is not sent twice; a failed submission clears it and may be tried again.
  void setSubmitting(bool submitting);
  bool isSubmitting() const { return submitting_; }
  // A red line under the message (hidden while empty), for a submission that failed.
  void setErrorText(const QString& text);
  QString errorText() const;

  QLabel* messageLabel() const { return message_; }
  Button* backButton() const { return back_; }
  Button* submitButton() const { return submit_; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void cancel();
  void confirm();

  std::function<void()> onCancel_;
  std::function<void()> onConfirm_;
  bool submitting_ = false;
  QLabel* message_ = nullptr;
  QLabel* error_ = nullptr;
  Button* back_ = nullptr;
  Button* submit_ = nullptr;
};
