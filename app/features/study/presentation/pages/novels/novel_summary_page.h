#pragma once

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/study/domain/entities/novel.h"

class CollapsingHeaderPage;
class NovelsBloc;
class QPushButton;
class QVBoxLayout;

// The chosen novel's summary pane: a pinned header with "Back" and the cover, the title, the
// summary and the novel's own chapters, the introduction (number 0) first. Shows nothing until a
// novel is chosen.
class NovelSummaryPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeaderMax = 380;
  static constexpr int kHeaderMin = 60;
  static constexpr QSize kCoverSize{133, 166};

  explicit NovelSummaryPage(QWidget* parent = nullptr);

  CollapsingHeaderPage* page() const { return page_; }
  // The chapter rows' labels, in their order.
  QStringList chapterLabels() const;
  const QList<QPushButton*>& chapterRows() const { return rows_; }

  // The row's label of a chapter.
  static QString chapterLabel(const novels::NovelChapter& chapter);

 private:
  void render();
  void build(const novels::Novel& novel, bool hasChapters);
  void openChapter(const novels::Novel& novel, novels::NovelChapter chapter);

  std::shared_ptr<NovelsBloc> bloc_;
  QVBoxLayout* column_;
  CollapsingHeaderPage* page_ = nullptr;
  QList<QPushButton*> rows_;
  std::optional<novels::Novel> shown_;
};
