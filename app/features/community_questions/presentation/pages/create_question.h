#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/community_questions/presentation/widgets/questions_modal.h"

class Navigation;
class AuthBloc;
class CustomCheckbox;
class FilterdataCubit;
class QComboBox;
class QLabel;
class RoundedButton;
class SchoolQuestionBloc;
class SearchableChoiceDropdown;
class TextAreaField;

namespace questions {

// Asking the community a question: its kind, the institution or subject it is about, the text and
// whether to be told by e-mail of an answer. A post first asks the service for similar questions;
// when it finds some, they are listed in a sheet from which "Ask again" posts anyway. `id` "2"
// presets an academic question, anything else a school one. (The use case that posts is the
// CreateQuestion of the domain.)
class CreateQuestion : public QWidget {
  Q_OBJECT

 public:
  // The holders default to those the root view (or the locator) provides; `auth` may be none.
  explicit CreateQuestion(QString id, QWidget* parent = nullptr, std::shared_ptr<SchoolQuestionBloc> bloc = nullptr,
                          std::shared_ptr<FilterdataCubit> filter = nullptr, std::shared_ptr<AuthBloc> auth = nullptr);

  // Opens the page in the side sheet beside `context`, with the holders given or else those
  // `context` sees.
  static void open(QWidget* context, const QString& id, std::shared_ptr<SchoolQuestionBloc> bloc = nullptr,
                   std::shared_ptr<FilterdataCubit> filter = nullptr);

  void setRouter(Navigation* router) { router_ = router; }

  QComboBox* kindBox() const { return kind_; }
  // "school_based" or "academic_based".
  QString kindValue() const;
  QLabel* targetLabel() const { return targetLabel_; }
  // Null until the filter lists are loaded.
  SearchableChoiceDropdown* target() const { return target_; }
  std::optional<qint64> catItemId() const { return catItemId_; }
  TextAreaField* questionField() const { return question_; }
  CustomCheckbox* notifyBox() const { return notifyBox_; }
  QLabel* notifyText() const { return notifyText_; }
  bool sendNotification() const { return sendNotification_; }
  RoundedButton* submitButton() const { return submit_; }
  QuestionsModal* similarSheet() const { return sheet_; }

  void setKind(const QString& value);
  void setSendNotification(bool on);
  // "Ask the Community": checks the form and posts with the search for similar questions.
  void submit();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void post(bool findMatch);
  void renderTarget();
  void renderAuth();
  void onState();
  void openSimilar();
  Navigation& router() const;

  std::shared_ptr<SchoolQuestionBloc> bloc_;
  std::shared_ptr<FilterdataCubit> filter_;
  std::shared_ptr<AuthBloc> auth_;
  Navigation* router_ = nullptr;
  QComboBox* kind_ = nullptr;
  QLabel* targetLabel_ = nullptr;
  QWidget* targetBox_ = nullptr;
  SearchableChoiceDropdown* target_ = nullptr;
  std::optional<qint64> catItemId_;
  TextAreaField* question_ = nullptr;
  CustomCheckbox* notifyBox_ = nullptr;
  QWidget* notifyRow_ = nullptr;
  QLabel* notifyText_ = nullptr;
  bool sendNotification_ = true;
  RoundedButton* submit_ = nullptr;
  QPointer<QuestionsModal> sheet_;
  // Set while a post of this page is on its way: only its outcome is acted on, once.
  bool awaiting_ = false;
};

}  // namespace questions
