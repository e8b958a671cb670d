#pragma once

#include <QWidget>

#include "core/utils/enums.h"

// The 16 × 17 mark of a message's state: a yellow clock while it is sent, a green round check
// once read, a black round check while not read.
class ChatStatusIcon : public QWidget {
  Q_OBJECT

 public:
  explicit ChatStatusIcon(ChatStatus status, QWidget* parent = nullptr);
  ChatStatus status() const { return status_; }
  // The colour the mark is drawn in.
  QColor colour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ChatStatus status_;
};
