#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "core/common/widgets/modal/filters/filter_modal.h"

class Navigation;
class FilterdataCubit;
class NewsBloc;
class NewsListBinding;
class FlowLayout;
class RoundedButton;
class StatusListView;

// The news narrowed to one category and one school, with a removable chip for each. Every new
// filter state while it is open (a pick, a keystroke of the school search, a removed chip)
// starts its list again from page 1 with the current choices.
class NewsFilterPage : public QWidget {
  Q_OBJECT

 public:
  // `category` and `institution`: ids as decimal text, "0" (or anything not decimal) for none.
  NewsFilterPage(QString institution, QString category, QWidget* parent = nullptr,
                 std::shared_ptr<NewsBloc> bloc = nullptr, std::shared_ptr<FilterdataCubit> filter = nullptr);

  void setRouter(Navigation* router);

  QString category() const { return category_; }
  QString institution() const { return institution_; }
  RoundedButton* filterButton() const { return filterButton_; }
  StatusListView* listView() const { return list_; }
  NewsListBinding* binding() const { return binding_; }
  // The chips row: a spinner while the filter lists are not loaded, else the chips.
  QWidget* chips() const { return chips_; }
  FilterModal* filterSheet() const { return sheet_; }

  void showFilterModal();

 private:
  void applyIds(const QString& institution, const QString& category);
  void onFilterState();
  void renderChips();

  std::shared_ptr<NewsBloc> bloc_;
  std::shared_ptr<FilterdataCubit> filter_;
  QString institution_;
  QString category_;
  RoundedButton* filterButton_;
  QWidget* chips_;
  FlowLayout* chipsRow_;
  StatusListView* list_;
  NewsListBinding* binding_;
  QPointer<FilterModal> sheet_;
  QMetaObject::Connection filterSubscription_;
};

// A removable filter chip: its label and a close mark that runs `onRemove`.
class NewsFilterChip : public QWidget {
  Q_OBJECT

 public:
  NewsFilterChip(const QString& label, std::function<void()> onRemove, QWidget* parent = nullptr);
  QString label() const { return label_; }
  // What the close mark does.
  void remove();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  std::function<void()> onRemove_;
};
