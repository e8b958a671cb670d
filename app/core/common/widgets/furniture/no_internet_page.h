#pragma once

#include <QWidget>
#include <functional>

// The offline page shown in place of content that failed to load for want of a connection,
// with a "Try Again" button.
class NoInternetPage : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kMessage =
      QStringLiteral("You\u2019re currently offline, please check your internet and try again");

  explicit NoInternetPage(std::function<void()> onRetry, QWidget* parent = nullptr);
};
