#pragma once

#include <QMargins>
#include <QWidget>
#include <optional>

class QLabel;

// An orange notice box: the message on a pale orange fill with a light orange border.
class MessageInfoBox : public QWidget {
  Q_OBJECT

 public:
  explicit MessageInfoBox(QString message, std::optional<QMargins> margin = std::nullopt, QWidget* parent = nullptr);
  QString message() const;

 private:
  QLabel* label_;
};
