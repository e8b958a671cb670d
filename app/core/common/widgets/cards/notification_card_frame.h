#pragma once

#include <QFrame>
#include <QString>

class ClampedLabel;
class QVBoxLayout;

// The frame that notification rows share: a card in the shared card style with a red bell at
// the left and a column of the row's own parts at the right. A tap on the card (not on a button
// inside it) emits tapped().
class NotificationCardFrame : public QFrame {
  Q_OBJECT

 public:
  explicit NotificationCardFrame(QWidget* parent = nullptr);

  // The column right of the bell, for the row's parts.
  QVBoxLayout* column() const { return column_; }
  // A text of at most two lines in the shaded box, as both rows show their message.
  ClampedLabel* addShadedText(const QString& text, QWidget* trailing = nullptr);

 signals:
  void tapped();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QVBoxLayout* column_;
};
