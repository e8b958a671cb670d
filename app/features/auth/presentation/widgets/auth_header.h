#pragma once

#include <QWidget>

class QLabel;

// The logo of the authentication pages, centred, in the variant of the light or dark look.
class AuthHeader : public QWidget {
  Q_OBJECT

 public:
  explicit AuthHeader(QWidget* parent = nullptr);
  // The asset shown: the light or the dark logo.
  QString logoPath() const { return logoPath_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void refresh();
  QLabel* logo_ = nullptr;
  QString logoPath_;
};
