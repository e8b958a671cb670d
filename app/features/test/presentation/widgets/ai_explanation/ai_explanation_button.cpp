/*
 * Turns a press of the AI button into one explanation request and shows its outcome as a sheet or
 * a snack bar. getAiExplanation sets the loading state, takes a client from the factory and starts
 * a coroutine; its callback ends in finish or fail, which both clear loading before they show or
 * signal anything. The coroutine holds only copies and a guarded pointer, so it can outlive the
 * widget. The stored question decides whether the widget is visible.
 */
#include "features/test/presentation/widgets/ai_explanation/ai_explanation_button.h"

#include <QHBoxLayout>
#include <QPointer>
#include <exception>
#include <optional>

#include "core/apis/ai_explanation_store.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/service_locator.h"
#include "core/error/server_exception.h"
#include "features/test/presentation/widgets/ai_explanation/ai_button.h"
#include "features/test/presentation/widgets/ai_explanation/ai_explanation_modal.h"

namespace {

QuickApi appQuickApi() {
  // Without the question store the client still answers; it just keeps nothing for offline use.
  ServiceLocator& locator = serviceLocator();
  std::shared_ptr<AiExplanationStore> store =
      locator.isRegistered<AiExplanationStore>() ? locator.get<AiExplanationStore>() : nullptr;
  return QuickApi(nullptr, std::move(store));
}

// Asks the client and hands the outcome to the button, if it still exists. The client and the
// question's values are copies, so a button closed meanwhile leaves nothing dangling.
QCoro::Task<> requestExplanation(QPointer<AiExplanationButton> button, QuickApi api, qint64 questionId,
                                 std::optional<QString> stored,
                                 std::function<void(AiExplanationButton*, std::optional<QString>)> done) {
  // Stays empty unless the await returns normally, so the callback tells failure from success by
  // this value alone.
  std::optional<QString> text;
  try {
    QString answer = co_await api.aiExplanation(questionId, std::move(stored));
    text = std::move(answer);
  } catch (...) {
    // Every failure reads the same to the student.
  }
  // The pointer turns null when the button is destroyed during the await; the answer is then
  // dropped without any callback.
  if (button) done(button.data(), std::move(text));
}

}  // namespace

// An empty factory is replaced here, so apiFactory_ can be called without a check later.
AiExplanationButton::AiExplanationButton(QuestionEntity question, QWidget* parent, ApiFactory apiFactory)
    : QWidget(parent), question_(std::move(question)), apiFactory_(apiFactory ? std::move(apiFactory) : appQuickApi) {
  setObjectName(QStringLiteral("AiExplanationButton"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  button_ = new AiButton(kLabel, {}, 48, 200, this);
  layout->addWidget(button_);
  connect(button_, &QPushButton::clicked, this, &AiExplanationButton::getAiExplanation);
  setVisible(offersAiExplanation(question_));
}

// All four conditions must hold: an "obj" question with refId 12, for example, is refused, and so
// is one with refId 0 that has a novelId.
bool AiExplanationButton::offersAiExplanation(const QuestionEntity& question) {
  return !question.isPlaceholder() && question.refId == 0 && !question.novelId.has_value() &&
         question.type == QStringLiteral("obj");
}

// Leaves loading_ alone: a request started for the previous question still blocks a new one until
// it ends.
void AiExplanationButton::setQuestion(QuestionEntity question) {
  question_ = std::move(question);
  setVisible(offersAiExplanation(question_));
}

void AiExplanationButton::getAiExplanation() {
  if (loading_) return;
  setLoading(true);
  QuickApi api = apiFactory_();
  std::function<void(AiExplanationButton*, std::optional<QString>)> done = [](AiExplanationButton* self,
                                                                              std::optional<QString> text) {
    if (text)
      self->finish(*text);
    else
      self->fail();
  };
  QPointer<AiExplanationButton> self(this);
  std::optional<QString> stored = question_.aiExplanation;
  // The returned task is dropped on purpose; the coroutine has already started and keeps its
  // arguments in its own frame until it finishes.
  requestExplanation(std::move(self), std::move(api), question_.questionId, std::move(stored), std::move(done));
}

void AiExplanationButton::setLoading(bool loading) {
  if (loading_ == loading) return;
  loading_ = loading;
  button_->setLoading(loading);
  emit loadingChanged(loading);
}

void AiExplanationButton::finish(const QString& text) {
  setLoading(false);
  // The modal is created only once a host is found to show it.
  if (OverlayHost* host = OverlayHost::of(this)) host->showBottomSheet(new AiExplanationModal(text));
  emit explanationShown(text);
}

void AiExplanationButton::fail() {
  setLoading(false);
  showSnackBar(this, kFailure, MessageType::error);
  emit explanationFailed();
}
