#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The terms line under the sign-up forms: "By <action>, you agree to our Privacy Policies and
// Terms of Service", the two links opening the service's content pages.
class TermsAndCondition : public QWidget {
  Q_OBJECT

 public:
  explicit TermsAndCondition(QString action, QWidget* parent = nullptr);
  // The sentence as read, without markup.
  QString plainText() const;
  QLabel* label() const { return label_; }
  // Follows one of the two links: "privacy-policy" or "terms-of-use".
  void openPage(const QString& slug);

 private:
  QString action_;
  QLabel* label_ = nullptr;
};
