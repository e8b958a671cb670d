#pragma once

#include <QWidget>

class AppTextField;
class CategoryFacultyList;
class CollapsingHeaderPage;
class PillTabBar;
class QVBoxLayout;

// The admission brochure: one tab per kind of institution, each listing its faculties, with a
// search over the shown tab's faculty titles.
class JambBrochurePage : public QWidget {
  Q_OBJECT

 public:
  explicit JambBrochurePage(QWidget* parent = nullptr);

  PillTabBar* tabBar() const { return tabs_; }
  AppTextField* searchField() const { return search_; }
  CategoryFacultyList* currentList() const { return list_; }
  CollapsingHeaderPage* headerPage() const { return page_; }

 private:
  // The tab contents change only through the bar; each change builds the tab's list afresh.
  void showTab(int index);

  CollapsingHeaderPage* page_;
  PillTabBar* tabs_;
  AppTextField* search_;
  QVBoxLayout* holder_;
  CategoryFacultyList* list_ = nullptr;
  QString filter_;
};
