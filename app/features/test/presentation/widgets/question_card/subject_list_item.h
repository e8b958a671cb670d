#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

// A subject tab of the exam page, 41 high: the title, a check-circle when every question of the
// subject is answered, a light red tint while current; a tap runs the action.
class QHBoxLayout;
class QScrollArea;

class SubjectListItem : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 41;

  SubjectListItem(QString title, bool completed, bool current, std::function<void()> onTap, QWidget* parent = nullptr);

  QString title() const { return title_; }
  bool isCompleted() const { return completed_; }
  bool isCurrent() const { return current_; }
  // The page updates the marks in place as answers come in.
  void setMarks(bool completed, bool current);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString title_;
  bool completed_;
  bool current_;
  std::function<void()> onTap_;
  QLabel* label_ = nullptr;
  QLabel* check_ = nullptr;
};

// The sideways-scrolling strip that holds a page's subject tabs; `row` receives the layout to
// put the tabs in (before its closing stretch).
QScrollArea* subjectTabStrip(QWidget* parent, const QString& objectName, QHBoxLayout** row);
