/*
 * Fetches a syllabus through the cubit and shows it in a scrolling column. getDetails starts the
 * coroutine load, and render redraws both when the cubit's state changes and when load ends.
 * failure_ carries the message from load to render, but a loaded state in the cubit takes
 * precedence over it.
 */
#include "features/study/presentation/pages/syllabus/syllabus_details_page.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/di/provider_scope.h"
#include "core/state/start_detached.h"
#include "core/utils/enums.h"
#include "features/study/presentation/cubit/syllabus_cubit.h"
#include "features/study/presentation/pages/notes/note_status_view.h"
#include "features/test/presentation/widgets/math_text/math_text_link.h"

SyllabusDetailsPage::SyllabusDetailsPage(QString id, QString examType, QWidget* parent)
    : QWidget(parent), id_(std::move(id)), examType_(std::move(examType)), cubit_(read<SyllabusCubit>(parent)) {
  setObjectName(QStringLiteral("SyllabusDetailsPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 0);
  column->setSpacing(12);
  auto* back = new QHBoxLayout;
  back->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this));
  back->addStretch(1);
  column->addLayout(back);

  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("syllabusScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget;
  body_ = new QVBoxLayout(body);
  body_->setContentsMargins(0, 0, 0, 24);
  body_->addStretch(1);
  scroll->setWidget(body);

  status_ = new NoteStatusView(new Loader, scroll, this);
  connect(status_, &NoteStatusView::retry, this, [this] { getDetails(); });
  column->addWidget(status_, 1);

  if (cubit_) connect(cubit_.get(), &StateNotifier::changed, this, [this] { render(); });
  getDetails();
  render();
}

// Serves both the first load and the retry. The old message is cleared first, so that a render
// during the new load shows the loading state and not the last failure.
void SyllabusDetailsPage::getDetails() {
  if (!cubit_) return;
  failure_.clear();
  startDetached(load(), this, QStringLiteral("loading a syllabus"));
}

QCoro::Task<> SyllabusDetailsPage::load() {
  // The page may be closed while the request runs. The guard tells whether it still exists after
  // the co_await, and the local copy of the cubit pointer keeps the cubit alive until then.
  QPointer<SyllabusDetailsPage> self(this);
  const auto cubit = cubit_;
  // The id comes as text: "12" becomes 12, and text that is no whole number becomes 0.
  SyllabusDetailsParams params{.subjectId = id_.toLongLong(), .examType = mapStringToExamType(examType_)};
  const std::optional<Failure> failure = co_await cubit->getDetails(std::move(params));
  if (!self) co_return;
  self->failure_ = failure ? failure->message : QString();
  self->render();
}

void SyllabusDetailsPage::render() {
  const auto* loaded = cubit_ ? std::get_if<SyllabusLoaded>(&cubit_->state()) : nullptr;
  if (!loaded) {
    status_->showState(failure_.isEmpty(), failure_);
    return;
  }
  status_->showState(false, QString());
  // The cubit can announce a change without a new text; the widget already built is then kept.
  if (syllabus_ && syllabus_->text() == loaded->data) return;
  if (syllabus_) {
    // deleteLater only acts once control is back in the event loop, so the old text is hidden and
    // detached now, to be gone before the new one goes in.
    syllabus_->hide();
    syllabus_->setParent(nullptr);
    syllabus_->deleteLater();
  }
  syllabus_ = new MathTextLink(loaded->data);
  syllabus_->setObjectName(QStringLiteral("syllabusText"));
  // Index 0 puts the text above the stretch added in the constructor, which keeps a short syllabus
  // at the top.
  body_->insertWidget(0, syllabus_);
}
