/*
 * Shows one course page from the shared brochure state, with a temporary offline note above the
 * HTML. The constructor builds the widgets, subscribes to the holder and starts the load; from
 * then on each state change runs render, which lets the status view choose between loader, failure
 * and content. A non-empty page also starts a timer that ends in the note's fade. Retry runs the
 * same load again.
 */
#include "features/study/presentation/pages/brochure/brochure_details_page.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/di/provider_scope.h"
#include "core/state/start_detached.h"
#include "features/study/presentation/cubit/brochure_cubit.h"
#include "features/study/presentation/pages/notes/note_status_view.h"

namespace {

// The brochure's own element styles, over the HTML view's defaults.
const QString kElementStyles = QStringLiteral(
    "h1 { font-size: 18px; }"
    "a { font-size: 14px; text-decoration: none; }"
    "li { display: inline-block; margin-top: 10px; margin-bottom: 10px; }"
    "ul { margin-left: 12px; }");

}  // namespace

BrochureDetailsPage::BrochureDetailsPage(QString id, QString categorySlug, QString courseId, QWidget* parent,
                                         std::chrono::milliseconds noteTime)
    : QWidget(parent),
      id_(std::move(id)),
      categorySlug_(std::move(categorySlug)),
      courseId_(std::move(courseId)),
      noteTime_(noteTime),
      cubit_(read<BrochureCubit>(parent)) {
  setObjectName(QStringLiteral("BrochureDetailsPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 0);
  column->setSpacing(12);
  auto* back = new QHBoxLayout;
  back->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this));
  back->addStretch(1);
  column->addLayout(back);

  auto* content = new QWidget;
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  contentColumn->setSpacing(12);
  noteBox_ = new QWidget(content);
  noteBox_->setObjectName(QStringLiteral("offlineNote"));
  // Lets a plain widget paint the background and border that its style sheet gives it.
  noteBox_->setAttribute(Qt::WA_StyledBackground);
  const ThemeData& theme = kitTheme(this);
  // The notice fill stays light in both looks, so its text keeps the dark ink.
  noteBox_->setStyleSheet(QStringLiteral("#offlineNote { background: %1; border: 1px solid %2; border-radius: 8px; }"
                                         "#offlineNote QLabel { color: %3; background: transparent; }")
                              .arg(theme.roles.noticeFill.name(QColor::HexArgb),
                                   theme.roles.noticeBorder.name(QColor::HexArgb), theme.roles.ink.name()));
  auto* noteRow = new QVBoxLayout(noteBox_);
  noteRow->setContentsMargins(12, 10, 12, 10);
  note_ = new QLabel(QStringLiteral("This course content is now available for offline view"), noteBox_);
  note_->setWordWrap(true);
  noteRow->addWidget(note_);
  // A child widget has no opacity property of its own, so the fade in hideNote animates this
  // effect. The widget takes ownership of it.
  noteOpacity_ = new QGraphicsOpacityEffect(noteBox_);
  noteOpacity_->setOpacity(1.0);
  noteBox_->setGraphicsEffect(noteOpacity_);
  contentColumn->addWidget(noteBox_);
  html_ = new HtmlData(std::nullopt, content, kElementStyles);
  html_->setObjectName(QStringLiteral("courseHtml"));
  contentColumn->addWidget(html_, 1);

  // The loader stands in while the page loads, and the content column holds both the note and the
  // HTML.
  status_ = new NoteStatusView(new Loader, content, this);
  connect(status_, &NoteStatusView::retry, this, [this] { getDetails(); });
  column->addWidget(status_, 1);

  if (cubit_) {
    // The page is the context object of this connection and of the timer, so neither runs once the
    // page is destroyed. Several timers may be pending: with the default 10000 ms, pages arriving
    // at 0 s and 4 s fire at 10 s and 14 s; the first starts the fade and the second finds
    // noteShown_ already false.
    connect(cubit_.get(), &StateNotifier::changed, this, [this] {
      const auto* loaded = std::get_if<BrochureLoaded>(&cubit_->state());
      // Each page that arrives keeps the note for its while, whether it came from the service or
      // from the offline copy; an empty page keeps it for good.
      if (loaded && !loaded->isLoading && !loaded->data.isEmpty())
        QTimer::singleShot(noteTime_, this, [this] { hideNote(); });
      render();
    });
  }
  // The loading state is published before the page is first drawn, so the previous course's page
  // never shows here.
  getDetails();
  render();
}

void BrochureDetailsPage::getDetails() {
  if (!cubit_) return;
  // The route hands the ids over as text; toLongLong gives 0 for text that is not a number.
  BrochureDetailsParams params{
      .categorySlug = categorySlug_, .facultyId = id_.toLongLong(), .courseId = courseId_.toLongLong()};
  startDetached(cubit_->getBrochureDetails(std::move(params)), this, QStringLiteral("loading a course page"));
}

void BrochureDetailsPage::render() {
  // A missing holder and a state other than BrochureLoaded are both shown as loading.
  const auto* loaded = cubit_ ? std::get_if<BrochureLoaded>(&cubit_->state()) : nullptr;
  if (!loaded) {
    status_->showState(true, QString());
    return;
  }
  // The status view decides what is visible; the HTML is touched only when it settles on content.
  if (status_->showState(loaded->isLoading, loaded->error) != NoteStatusView::Status::content) return;
  // The holder also reports changes that leave the text alone, and those must not set the HTML
  // again. shownData_ starts unset rather than empty, so a first page that is an empty string is
  // still passed on.
  if (!shownData_ || loaded->data != *shownData_) {
    shownData_ = loaded->data;
    html_->setHtml(loaded->data);
  }
}

void BrochureDetailsPage::hideNote() {
  if (!noteShown_) return;
  // Cleared before the fade starts rather than when it ends, so a timer firing during the fade
  // cannot start a second one.
  noteShown_ = false;
  auto* fade = new QPropertyAnimation(noteOpacity_, "opacity", this);
  fade->setDuration(kFadeMs);
  fade->setStartValue(noteOpacity_->opacity());
  fade->setEndValue(0.0);
  // At opacity 0 the note would still take up its space in the column; hiding it gives that space
  // to the HTML.
  connect(fade, &QPropertyAnimation::finished, noteBox_, &QWidget::hide);
  // The animation deletes itself when it stops, so no pointer to it is kept.
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}
