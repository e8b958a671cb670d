#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "core/common/dropdown/dropdown.h"
#include "core/common/search_debouncer.h"
#include "core/common/widgets/furniture/page_column.h"
#include "features/store/domain/entities/material.h"
#include "features/store/presentation/widgets/material_filter_modal.h"

class AppTextField;
class CartBtn;
class QuickCard;
class RoundedButton;
class StatusListView;
class StoreMaterialCubit;

// The twin list pages of the two study-material catalogues: a back button and "Filter" over the
// catalogue's heading card, a search field that asks again 500 ms after its last change (a caret
// move too), the list that asks its next page at its end, and the cart button floating at the
// bottom right. A card opens its material's details in the side sheet. Opening a page asks its
// first page afresh, so an earlier visit's list never shows under fresh filters.
class MaterialListPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumnWidth = page_column::kListWidth;

  int page() const { return page_; }
  AppTextField* searchField() const { return search_; }
  RoundedButton* filterButton() const { return filter_; }
  QuickCard* heading() const { return heading_; }
  StatusListView* list() const { return list_; }
  CartBtn* cartButton() const { return cartBtn_; }
  // The materials on show, in order.
  const QList<Material>& materials() const { return materials_; }
  // The filter sheet while it is open.
  StoreFilterSheet* filterSheet() const { return sheet_; }

  // The page's filter sheet, as "Filter" opens it.
  virtual void showFilter() = 0;
  // The next page, as the end of the list asks it.
  void nextPage();

 protected:
  MaterialListPage(bool booklets, std::unique_ptr<DebounceTimer> timer, QWidget* parent);
  ~MaterialListPage() override;

  // Sends one request with the page's choices, then moves the page counter on.
  void request(bool refetch);
  // Asks the first page afresh for the member's new search or filter.
  void startOver();
  virtual void send(bool refetch) = 0;
  void closeSheet();

  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  std::shared_ptr<StoreMaterialCubit> cubit() { return cubit_; }
  QPointer<StoreFilterSheet> sheet_;

 private:
  void render();
  void placeCart();

  bool booklets_;
  int page_ = 1;
  std::shared_ptr<StoreMaterialCubit> cubit_;
  AppTextField* search_;
  SearchDebouncer* debouncer_;
  RoundedButton* filter_;
  QuickCard* heading_;
  StatusListView* list_;
  CartBtn* cartBtn_;
  QList<Material> materials_;
};

// The project materials, filtered by category, course and faculty (the faculty sent as "school").
class MaterialsPage : public MaterialListPage {
  Q_OBJECT

 public:
  explicit MaterialsPage(QWidget* parent = nullptr, std::unique_ptr<DebounceTimer> timer = {});

  Dropdown category() const { return category_; }
  Dropdown course() const { return course_; }
  Dropdown faculty() const { return faculty_; }

  void showFilter() override;

 protected:
  void send(bool refetch) override;

 private:
  Dropdown category_, course_, faculty_;
};

// The post-UTME past-question booklets, filtered by school.
class StorePastQuestionPage : public MaterialListPage {
  Q_OBJECT

 public:
  explicit StorePastQuestionPage(QWidget* parent = nullptr, std::unique_ptr<DebounceTimer> timer = {});

  qint64 institution() const { return institution_; }

  void showFilter() override;

 protected:
  void send(bool refetch) override;

 private:
  qint64 institution_ = 0;
};
