#pragma once

#include <QWidget>

class QLabel;

// The notice under the cart: submitting agrees to the privacy policy (a link to its page) and the
// terms of use.
class TermsBox : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kPrivacyLink = QStringLiteral("privacy-policy");

  explicit TermsBox(QWidget* parent = nullptr);

  QLabel* text() const { return text_; }
  // What a tap on the privacy policy does.
  void openPrivacyPolicy();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* text_;
};
