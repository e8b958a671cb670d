#pragma once

#include <QSize>
#include <QWidget>
#include <optional>

class QLabel;

// An empty-state card: the empty picture, a title and, when given, a short message.
class EmptyBox : public QWidget {
  Q_OBJECT

 public:
  explicit EmptyBox(QString title, std::optional<QString> message = std::nullopt, QWidget* parent = nullptr);

  QString title() const;
  // Shows another of the application's pictures (an asset path) at that size instead of the
  // empty picture.
  void setPicture(const QString& asset, QSize size);
  // The message label, or null when none was given.
  QLabel* messageLabel() const { return message_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* picture_;
  QLabel* title_;
  QLabel* message_ = nullptr;
};
