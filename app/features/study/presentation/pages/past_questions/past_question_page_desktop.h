#pragma once

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/common/search_debouncer.h"
#include "features/test/domain/entities/question_entity.h"
#include "features/test/presentation/widgets/explanation/explanation_modal.h"

class AppTextField;
class PastQuestionsCubit;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;
class QuestionCard;
class SaveQuestionCubit;
struct PastQuestionParams;

// The right panel of the past-question reader: a search field and the cards of the loaded page,
// each opening the explanation sheet whose Previous and Next walk across pages.
class PastQuestionPageDesktop : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kScrollMs = 1000;

  // `extra`: "novel_title" and "id" when opened from a novel; `timer`: the search's wait (none:
  // the event loop's own).
  explicit PastQuestionPageDesktop(QVariantMap extra, QWidget* parent = nullptr,
                                   std::unique_ptr<DebounceTimer> timer = nullptr);
  ~PastQuestionPageDesktop() override;

  // Requests page `page` with the state's filters, the novel and the search text.
  void getQuestions(int page);
  // The request of page `page` as both panels send it.
  PastQuestionParams requestFor(int page) const;

  QString searchText() const;
  AppTextField* searchField() const { return search_; }
  QScrollArea* scrollArea() const { return scroll_; }
  QVariantAnimation* scrollAnimation() const { return scrollAnimation_; }
  const QList<QuestionCard*>& cards() const { return cards_; }
  int currentPage() const { return currentPage_; }
  int currentNumber() const { return currentNumber_; }
  ExplanationModal* explanation() const { return explanation_; }

  // Opens the explanation sheet of the card at `index` of the page.
  void showExplanationModal(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onState();
  void sizeCards();
  void rebuildCards();
  void scrollToTop();
  void handleNext();
  void handlePrev();
  void closeExplanation();
  const QList<QuestionEntity>* pageQuestions() const;

  QVariantMap extra_;
  std::shared_ptr<PastQuestionsCubit> cubit_;
  std::shared_ptr<SaveQuestionCubit> saved_;
  SearchDebouncer* debouncer_ = nullptr;
  AppTextField* search_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QVariantAnimation* scrollAnimation_ = nullptr;
  QList<QuestionCard*> cards_;
  QPointer<ExplanationModal> explanation_;
  int currentPage_ = 1;
  int currentNumber_ = 1;
  std::optional<QuestionEntity> currentQuestion_;
};
