#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/common/model/question_details_model.h"
#include "features/test/domain/entities/question_entity.h"

class Button;
class ExplanationCard;
class MathText;
class OptionRow;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;
class ReportQuestionModal;
class SaveQuestionCubit;

// The sheet that explains one question: picture, text, options with the correct one checked and
// a wrong choice crossed, the written explanation, the AI explanation, the explanation video, the
// discussion count, save, report and (for callers that walk a list) Previous and Next.
class ExplanationModal : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 450;
  static constexpr int kScrollUpMs = 300;
  static constexpr int kRefetchDelayMs = 3000;

  // The pause between a Previous/Next step and the refetch of the online details.
  using Wait = std::function<QCoro::Task<>()>;

  struct Params {
    QuestionEntity question;
    std::function<void()> onClose;     // closes the sheet
    std::function<void()> onNext;      // the caller shows the next question (setQuestion)
    std::function<void()> onPrevious;  // the caller shows the previous question (setQuestion)
    int number = 1;                    // "Question <number>"; also the navigation limit
    int total = 1;
    bool showNavigation = false;
    std::optional<QString> chosenAnswer;  // lower-case letter the student chose
  };

  // `saved`: the saved-questions holder (none: the one provided above `parent`, if any);
  // `wait`: the pause before a refetch (none: 3 s).
  explicit ExplanationModal(Params params, std::shared_ptr<SaveQuestionCubit> saved = nullptr, Wait wait = {},
                            QWidget* parent = nullptr);

  // The caller's redraw after a step: the sheet keeps its details until its refetch.
  void setQuestion(QuestionEntity question, int number, std::optional<QString> chosenAnswer);

  // The service page that plays a question's explanation video.
  static QUrl videoAddress(const QString& videoCode, qint64 startSeconds);

  const QuestionEntity& question() const { return params_.question; }
  int number() const { return params_.number; }
  const std::optional<QuestionDetailsModel>& details() const { return details_; }

  QLabel* titleLabel() const { return title_; }
  Button* saveButton() const { return save_; }
  Button* discussionButton() const { return discussion_; }
  Button* reportButton() const { return report_; }
  Button* previousButton() const { return previous_; }  // null without navigation
  Button* nextButton() const { return next_; }          // null without navigation
  Button* videoButton() const { return video_; }        // null unless a video is known
  MathText* questionView() const { return questionText_; }
  const QList<OptionRow*>& optionRows() const { return options_; }
  ExplanationCard* explanationCard() const { return card_; }
  QWidget* aiButton() const { return ai_; }
  QScrollArea* scrollArea() const { return scroll_; }
  QVariantAnimation* scrollAnimation() const { return scrollUp_; }

  // What the footer's buttons run.
  void saveQuestion();
  void showDiscussion();
  void showReport();
  QCoro::Task<> playVideo();
  void goPrevious();
  void goNext();

  QSize sizeHint() const override;

 signals:
  // The online details were stored (a first reply or a refetch).
  void detailsChanged();

 private:
  void buildContent();
  void refreshFooter();
  void step(bool forward);
  void scrollUp();
  QCoro::Task<> getOnlineDetails();
  QCoro::Task<> refetchAfterWait();
  void onSavedChanged();

  Params params_;
  std::shared_ptr<SaveQuestionCubit> saved_;
  Wait wait_;
  std::optional<QuestionDetailsModel> details_;

  QLabel* title_ = nullptr;
  Button* save_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVariantAnimation* scrollUp_ = nullptr;
  QWidget* content_ = nullptr;
  QVBoxLayout* contentColumn_ = nullptr;
  MathText* questionText_ = nullptr;
  QList<OptionRow*> options_;
  ExplanationCard* card_ = nullptr;
  QWidget* ai_ = nullptr;
  Button* video_ = nullptr;
  QWidget* videoRow_ = nullptr;
  Button* discussion_ = nullptr;
  Button* report_ = nullptr;
  Button* previous_ = nullptr;
  Button* next_ = nullptr;
};
