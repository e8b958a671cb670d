#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/study/domain/entities/novel.h"

class AppTextField;
class NovelCardDesktop;
class NovelsBloc;
class PullToRefresh;
class QGridLayout;
class QLabel;
class QScrollArea;
class QStackedLayout;

// The novel list: a search over the titles and a grid of cards (4 a row, 2 at tablet widths)
// that a pull past its top reloads. Opening it loads the novels afresh.
class NovelPageDesktop : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumns = 4;
  static constexpr int kTabletColumns = 2;
  static constexpr int kGap = 10;
  static constexpr int kNoQuestionsSeconds = 10;

  explicit NovelPageDesktop(QWidget* parent = nullptr);

  AppTextField* searchField() const { return search_; }
  const QList<NovelCardDesktop*>& cards() const { return cards_; }
  int columns() const { return columns_; }
  PullToRefresh* pullToRefresh() const { return pull_; }
  // What the area under the search shows: "loading", "error", "grid" or "nothing".
  QString showing() const;
  QString errorText() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();
  void layOutCards();
  void followSignIn();
  void openSummary(const novels::Novel& novel);
  void pastQuestions(NovelCardDesktop* card, const novels::Novel& novel);

  std::shared_ptr<NovelsBloc> bloc_;
  AppTextField* search_;
  QStackedLayout* stack_;
  QWidget* loading_;
  QLabel* error_;
  QWidget* nothing_;
  QScrollArea* scroll_;
  QWidget* gridBox_;
  QGridLayout* grid_;
  PullToRefresh* pull_;
  QList<NovelCardDesktop*> cards_;
  std::optional<QList<novels::Novel>> shown_;
  int columns_ = kColumns;
  // The search text came back with the page before the novels did.
  bool filterOnLoad_ = false;
};
