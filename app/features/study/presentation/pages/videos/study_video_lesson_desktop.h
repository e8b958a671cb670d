#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "features/study/presentation/cubit/past_questions_cubit.h"
#include "features/study/presentation/widgets/videos/video_card_rows.h"

class QLabel;
class QVBoxLayout;
class StatusListView;
class Tab;
class VideosLessonDesktopCard;

// The past-question videos of the chosen subject, exam type and year: on the left (399 wide) what
// was chosen, drawn once as the page opens; on the right a 660-wide grid of video cards, two a
// row (one at tablet widths), under three skeleton cards while the first page loads. Scrolling to
// the end asks the next page; a card opens the video in the side sheet.
class StudyVideoLessonDesktop : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPaneWidth = 399;
  static constexpr int kGridWidth = 660;
  static constexpr int kSpacing = 10;

  explicit StudyVideoLessonDesktop(QWidget* parent = nullptr, std::shared_ptr<PastQuestionsCubit> cubit = nullptr);

  // The exam type's name for a key of the fixed list ("All", "JAMB", "WAEC ", "NECO"); none for
  // another key.
  static std::optional<QString> examTypeName(const QString& key);

  int page() const { return page_; }
  int columns() const;
  StatusListView* grid() const { return grid_; }
  QLabel* subjectLabel() const { return subject_; }
  QLabel* yearLabel() const { return year_; }
  // The exam-type pill, when one is shown.
  Tab* examTypePill() const { return pill_; }
  QList<VideosLessonDesktopCard*> cards() const;
  void openDetails(qint64 id);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void getPastQuestion();
  void retry();
  void drawPane();
  void clearPane();
  void render();

  std::shared_ptr<PastQuestionsCubit> cubit_;
  int page_ = 1;
  QList<PastQuestionVideo> videos_;

  QWidget* pane_;
  QLabel* subject_ = nullptr;
  QLabel* year_ = nullptr;
  Tab* pill_ = nullptr;
  StatusListView* grid_;
  std::unique_ptr<VideoCardRows> rows_;
};
