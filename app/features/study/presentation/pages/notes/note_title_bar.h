#pragma once

#include <QWidget>

class QLabel;
class TopicMenuButton;

// The title bar of the subject and note pages: the back button, the title (centred in a box of
// the given share of the window's width and cut with an ellipsis when `centred`) and, at the
// far end, the table-of-contents button.
class NoteTitleBar : public QWidget {
  Q_OBJECT

 public:
  NoteTitleBar(QString title, bool centred, QWidget* parent = nullptr);

  QString title() const { return title_; }
  QLabel* titleLabel() const { return label_; }
  TopicMenuButton* menuButton() const { return menu_; }
  // The width of the title's box.
  int titleWidth() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void elide();

  QString title_;
  bool centred_;
  QLabel* label_;
  TopicMenuButton* menu_;
};
