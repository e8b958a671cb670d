#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "features/study/domain/entities/novel.h"

class NovelsBloc;
class QLabel;
class QVBoxLayout;

// The chosen chapter's summary: a 60-high header naming the chapter and, in brackets, the novel,
// the revision notice and the summary. Shows nothing while no chapter is chosen (a reload clears
// the choice while the pane may still be open).
class NovelChapterSummaryPageDesktop : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeaderHeight = 60;
  static inline const QString kNotice = QStringLiteral(
      "This is only a summary to help with revision, so candidates should ensure they read and understand the "
      "entire novel before the exams");

  explicit NovelChapterSummaryPageDesktop(QWidget* parent = nullptr);

  // The header's two texts, empty while nothing is shown.
  QString heading() const;
  QString bracketed() const;
  QWidget* content() const { return content_; }

 private:
  void render();

  std::shared_ptr<NovelsBloc> bloc_;
  QVBoxLayout* column_;
  QWidget* content_ = nullptr;
  QLabel* heading_ = nullptr;
  QLabel* bracketed_ = nullptr;
  std::optional<std::pair<novels::NovelChapter, QString>> shown_;
};
