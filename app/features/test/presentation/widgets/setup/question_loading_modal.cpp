/*
 * Follows a QuestionBloc from a card in a bottom sheet and moves on to the exam page when the
 * questions are organized. open() hands the widget to the overlay host; after that each change of
 * the bloc runs onState(), which refreshes the card through render() and, on the organized state,
 * closes the sheet and pushes the exam route. A failure stops there instead and reveals the Close
 * button, which render() keeps hidden in the other states.
 */
#include "features/test/presentation/widgets/setup/question_loading_modal.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "features/test/presentation/bloc/question_bloc.h"

namespace {

// A state not named here gives an empty string, which blanks the label rather than leaving the
// last text on it.
QString textFor(const QuestionState& state) {
  if (std::holds_alternative<QuestionLoading>(state)) return QStringLiteral("Loading..");
  if (std::holds_alternative<QuestionLoaded>(state)) return QStringLiteral("Questions Loaded");
  if (std::holds_alternative<QuestionOrganizing>(state)) return QStringLiteral("Preparing Test");
  if (std::holds_alternative<QuestionOrganized>(state)) return QStringLiteral("Get Ready!");
  // A failed draw leaves the card empty, its Close button the way out; the bank's own failures
  // say why (no connection, say), which the student can mend.
  if (const auto* error = std::get_if<QuestionError>(&state)) return error->drawFailed ? QString() : error->message;
  return QString();
}

}  // namespace

QuestionLoadingModal::QuestionLoadingModal(std::shared_ptr<QuestionBloc> bloc, Navigation* router, QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)), router_(router) {
  setObjectName(QStringLiteral("questionLoadingModal"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(12, 24, 12, 24);
  auto* card = new QWidget(this);
  card->setObjectName(QStringLiteral("questionLoadingCard"));
  card->setFixedSize(450, 320);
  card->setAttribute(Qt::WA_StyledBackground);
  // The id selector keeps the fill and the radius off the label and the button inside the card.
  card->setStyleSheet(
      QStringLiteral("#questionLoadingCard{background:%1;border-radius:16px;}").arg(kitTheme(this).surface().name()));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(24, 24, 24, 24);
  text_ = new QLabel(card);
  text_->setObjectName(QStringLiteral("questionLoadingText"));
  text_->setAlignment(Qt::AlignCenter);
  text_->setWordWrap(true);
  text_->setStyleSheet(QStringLiteral("font-size:22px;font-weight:600;"));
  column->addWidget(text_, 1);
  close_ = new QPushButton(QStringLiteral("Close"), card);
  close_->setObjectName(QStringLiteral("questionLoadingClose"));
  close_->setCursor(Qt::PointingHandCursor);
  connect(close_, &QPushButton::clicked, this, [this] { closeSheet(); });
  column->addWidget(close_, 0, Qt::AlignHCenter);
  outer->addWidget(card, 0, Qt::AlignCenter);
  connect(bloc_.get(), &StateNotifier::changed, this, [this] { onState(); });
  // The connection reports only later changes, so the state the bloc already holds is drawn here.
  render();
}

QuestionLoadingModal* QuestionLoadingModal::open(QWidget* context, std::shared_ptr<QuestionBloc> bloc) {
  OverlayHost* host = OverlayHost::of(context);
  // Checked before the modal is made, so a null return leaves no widget behind.
  if (!host) return nullptr;
  auto* modal = new QuestionLoadingModal(std::move(bloc), &navigationOf(context));
  host->showBottomSheet(modal, false);
  return modal;
}

QString QuestionLoadingModal::text() const { return text_->text(); }

void QuestionLoadingModal::render() {
  const QuestionState& state = bloc_->state();
  text_->setText(textFor(state));
  // True for both kinds of QuestionError, so a failed draw, whose text is empty, still gets its
  // Close button.
  const bool failed = std::holds_alternative<QuestionError>(state);
  text_->setStyleSheet(
      failed ? QStringLiteral("font-size:16px;font-weight:600;color:%1;").arg(kitTheme(this).primary().name())
             : QStringLiteral("font-size:22px;font-weight:600;"));
  // A failed preparation is not retried: the student closes the sheet and may try again.
  close_->setVisible(failed);
}

void QuestionLoadingModal::onState() {
  // Once the exam has been opened, a further change of the bloc must not push a second exam page
  // while the sheet is still alive.
  if (done_) return;
  render();
  if (!std::holds_alternative<QuestionOrganized>(bloc_->state())) return;
  // The sheet goes first, so that coming back from the exam finds the instruction page free.
  done_ = true;
  // Copied to a local because closing may destroy this widget, after which router_ could not be
  // read. The QPointer also turns null if the Navigation itself has gone.
  QPointer<Navigation> router = router_;
  closeSheet();
  if (router) router->pushNamed(routes::kExamSession);
}

void QuestionLoadingModal::closeSheet() {
  if (OverlayHost* host = OverlayHost::of(this)) host->close(this);
}
