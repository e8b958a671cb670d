#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/common/widgets/modal/filters/filter_modal.h"

#include "core/router/navigation.h"
class CollapsingHeader;
class FeaturedNewsCard;
class FilterdataCubit;
class NewsBloc;
class NewsListBinding;
class RoundedButton;
class StatusListView;

// The news section: a pinned header that opens from its bar to the featured card of the latest
// post as the list returns to its top, the "Filter" button, and the posts a page at a time.
class NewsPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeaderMin = 56;
  static constexpr int kHeaderMax = 510;

  // Null holders: those the view tree provides.
  explicit NewsPage(QWidget* parent = nullptr, std::shared_ptr<NewsBloc> bloc = nullptr,
                    std::shared_ptr<FilterdataCubit> filter = nullptr);

  void setRouter(Navigation* router);

  CollapsingHeader* header() const { return header_; }
  FeaturedNewsCard* featuredCard() const { return featured_; }
  RoundedButton* filterButton() const { return filterButton_; }
  StatusListView* listView() const { return list_; }
  NewsListBinding* binding() const { return binding_; }
  // The open filter sheet, if any.
  FilterModal* filterSheet() const { return sheet_; }

  // Opens the filter sheet; its "Apply Filter" opens the filtered page over it.
  void showFilterModal();

 private:
  void renderCaption();
  Navigation& router() const;

  std::shared_ptr<NewsBloc> bloc_;
  std::shared_ptr<FilterdataCubit> filter_;
  QPointer<Navigation> router_;
  CollapsingHeader* header_;
  FeaturedNewsCard* featured_;
  RoundedButton* filterButton_;
  StatusListView* list_;
  NewsListBinding* binding_;
  QPointer<FilterModal> sheet_;
};

// The "Filter" button of the news pages: 81 × 34, white, the filter icon after the label.
RoundedButton* newsFilterButton(QWidget* parent);
