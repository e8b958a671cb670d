#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class CollapsingHeaderPage;
class PillTabBar;
class QLabel;
class QStackedWidget;

// A demonstration page ("account-test"): a bar that collapses from 500 to 56 pixels over a
// picture drawn by the program with the title "Scroll with the body", then three tabs ("Car",
// "Transit", "Bike") of 50 rows each.
class MyTest : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinExtent = 56;
  static constexpr int kMaxExtent = 500;
  static constexpr int kRows = 50;

  // The texts of one tab's rows: the prefix, " Item " and the index.
  static QStringList tabContent(const QString& prefix);

  explicit MyTest(QWidget* parent = nullptr);

  CollapsingHeaderPage* view() const { return view_; }
  PillTabBar* tabBar() const { return tabs_; }
  QStackedWidget* tabViews() const { return views_; }
  // The row labels of the tab at `index`.
  QList<QLabel*> rowsOf(int index) const;

 private:
  CollapsingHeaderPage* view_;
  PillTabBar* tabs_;
  QStackedWidget* views_;
};
