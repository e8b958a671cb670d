/*
 * Builds the past-question launcher in its two forms, a sheet over the current page and a page of
 * its own, around one shared tab widget. The holders are found from a widget's providers, moved
 * into the tabs and from there shared with the question and video forms. The sheet only signals
 * that it wants to close, and the code that opened it on an overlay host does the closing. The
 * page passes no navigation, which leaves the forms to find theirs when they need it.
 */
#include "features/study/presentation/pages/past_questions/study_past_question_page_desktop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/page_header.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/look_up.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/network/reachability_checker.h"
#include "core/router/navigation.h"
#include "features/study/presentation/cubit/past_questions_cubit.h"
#include "features/study/presentation/pages/past_questions/study_question_form.h"
#include "features/study/presentation/pages/past_questions/study_video_form.h"
#include "features/test/presentation/bloc/question_bloc.h"

namespace {

// Has to match the order of the addTab calls, Questions at 0 and Videos at 1, because select()
// compares the tab bar's index with it.
constexpr int kVideosTab = 1;

// An SVG has no access to the theme, so the ink is written into the stroke as text; QColor::name()
// gives "#rrggbb", which leaves out any transparency of the colour.
QByteArray bookIcon(const QColor& ink) {
  return QStringLiteral(
             "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='%1' "
             "stroke-width='1.6' stroke-linejoin='round'><path d='M4 5.5C6.5 4.5 9.5 4.5 12 6v13c-2.5-1.5-"
             "5.5-1.5-8-.5zM20 5.5c-2.5-1-5.5-1-8 .5v13c2.5-1.5 5.5-1.5 8-.5z'/></svg>")
      .arg(ink.name())
      .toUtf8();
}

}  // namespace

// Each holder is looked up on its own from the same widget, so `context` should sit below the
// providers that are meant to be used.
PastQuestionLauncherHolders PastQuestionLauncherHolders::of(QWidget* context) {
  return {lookUp<PastQuestionsCubit>(context), lookUp<QuestionBloc>(context), lookUp<ReachabilityChecker>(context)};
}

// The parameter is moved from in the initialiser list, so the body has to read holders_ and not
// holders. A null router is allowed: both forms then fall back to the navigation found from
// themselves.
PastQuestionTabs::PastQuestionTabs(PastQuestionLauncherHolders holders, Navigation* router, QWidget* parent)
    : QWidget(parent), holders_(std::move(holders)), router_(router) {
  setObjectName(QStringLiteral("pastQuestionTabs"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  tabs_ = new PillTabBar(PillTabBar::Shape::pill, this);
  tabs_->setObjectName(QStringLiteral("pastQuestionTabBar"));
  tabs_->addTab(QStringLiteral("Questions"));
  tabs_->addTab(QStringLiteral("Videos"));
  tabs_->setExpanding(true);
  // 180 wide, or as wide as the two labels need in a larger font.
  tabs_->setMinimumWidth(kSwitchWidth);
  // With the fixed policy the width comes from the size hint, and the minimum only lifts it: a
  // hint of 150 gives 180, a hint of 210 stays 210.
  tabs_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  column->addWidget(tabs_, 0, Qt::AlignLeft);
  stack_ = new QStackedWidget(this);
  questions_ = new StudyQuestionForm(holders_.pastQuestions, router_, stack_);
  stack_->addWidget(questions_);
  column->addWidget(stack_, 1);
  // Connected once the tabs, the stack and the question form exist, since select() uses stack_ and
  // counts on the question form being page 0.
  connect(tabs_, &PillTabBar::currentChanged, this, &PastQuestionTabs::select);
  // The topic table is refreshed from the service whenever the launcher opens.
  if (holders_.questions) holders_.questions->add(FetchTopics{});
}

// Tab index and stack index are the same number: the question form was added first as page 0, and
// the video form becomes page 1 on the first choice of its tab. Later choices find videos_ set and
// only switch pages, so what was picked in either form is kept. A further tab would have to keep
// the two orders equal.
void PastQuestionTabs::select(int index) {
  if (index == kVideosTab && !videos_) {
    videos_ = new StudyVideoForm(holders_.pastQuestions, holders_.reachability, router_, stack_);
    stack_->addWidget(videos_);
  }
  stack_->setCurrentIndex(index);
}

StudyPastQuestionPageDesktop::StudyPastQuestionPageDesktop(PastQuestionLauncherHolders holders, Navigation* router,
                                                           QWidget* parent)
    : SheetSurface(false, parent) {
  setObjectName(QStringLiteral("studyPastQuestionSheet"));
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(16);
  auto* header = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("Study Past Questions"), this);
  title->setObjectName(QStringLiteral("pastQuestionSheetTitle"));
  QFont font = title->font();
  font.setPixelSize(16);
  font.setWeight(QFont::DemiBold);
  title->setFont(font);
  header->addWidget(title, 1);
  // The sheet does not know its host, so the cross only emits the signal; open() connects it to
  // the closing.
  close_ = new Close([this] { emit closeRequested(); }, this);
  close_->setObjectName(QStringLiteral("pastQuestionSheetClose"));
  header->addWidget(close_);
  column->addLayout(header);

  // The forms scroll inside the card when a low window leaves them too little room.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("pastQuestionSheetScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The card shows through: the look's scroll-area fill would stand out as a box on it.
  scroll->setStyleSheet(
      QStringLiteral("#pastQuestionSheetScroll, #pastQuestionSheetScroll > QWidget, "
                     "#pastQuestionSheetBody { background: transparent; }"));
  // The viewport fills itself from the palette apart from the style sheet, so this is switched off
  // as well.
  scroll->viewport()->setAutoFillBackground(false);
  auto* body = new QWidget(scroll);
  body->setObjectName(QStringLiteral("pastQuestionSheetBody"));
  body->setAutoFillBackground(false);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  tabs_ = new PastQuestionTabs(std::move(holders), router, body);
  bodyColumn->addWidget(tabs_);
  scroll->setWidget(body);
  column->addWidget(scroll, 1);
}

// Holders and navigation are taken from `context` because the new sheet has no parent yet from
// which they could be found. Without an overlay host nothing is built and null is returned, so
// callers must check the result.
StudyPastQuestionPageDesktop* StudyPastQuestionPageDesktop::open(QWidget* context) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return nullptr;
  auto* sheet = new StudyPastQuestionPageDesktop(PastQuestionLauncherHolders::of(context), &navigationOf(context));
  // 690 high where the window has room; a lower window keeps a margin above and below it.
  const int windowHeight = host->window() ? host->window()->height() : kHeight + 150;
  // A window 600 high gives 536, and one of 754 or more gives the full 690. Below 424 the floor of
  // 360 wins over the margin. With no window the assumed height is 840, which also ends at 690.
  sheet->setFixedHeight(std::clamp(windowHeight - 64, 360, kHeight));
  // The host is the receiver, so the connection ends with it, and the guarded pointer turns null
  // if the sheet is destroyed, so the lambda never passes a dangling sheet to close().
  QPointer<StudyPastQuestionPageDesktop> shown(sheet);
  connect(sheet, &StudyPastQuestionPageDesktop::closeRequested, host, [host, shown] {
    if (shown) host->close(shown);
  });
  host->showBottomSheet(sheet, true);
  return sheet;
}

StudyPastQuestionPage::StudyPastQuestionPage(QWidget* parent, PastQuestionLauncherHolders holders) : QWidget(parent) {
  setObjectName(QStringLiteral("studyPastQuestionPage"));
  // The past-question holder alone decides: if it is missing, all three are looked up again, and a
  // question holder or reachability check passed without it is replaced.
  if (!holders.pastQuestions) holders = PastQuestionLauncherHolders::of(parent);
  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 0, 24, 24);
  column->setSpacing(16);
  auto* band = new QWidget(this);
  band->setObjectName(QStringLiteral("pastQuestionPageBand"));
  band->setFixedHeight(146);
  auto* bandColumn = new QVBoxLayout(band);
  bandColumn->setContentsMargins(0, 16, 0, 8);
  bandColumn->setSpacing(12);
  bandColumn->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, band), 0, Qt::AlignLeft);
  bandColumn->addWidget(new PageHeader(
      QStringLiteral("Study Past Questions"), QStringLiteral("Get all exam questions from 1978 till date"),
      bookIcon(theme.roles.ink), true, theme.roles.paleFill, 52, 52, std::nullopt, band));
  column->addWidget(band);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* body = new QWidget(scroll);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  tabs_ = new PastQuestionTabs(std::move(holders), nullptr, body);
  // The tabs may grow from 400 to 560 wide and stay at the left, while the stretch after them
  // takes the spare height.
  tabs_->setMinimumWidth(400);
  tabs_->setMaximumWidth(560);
  bodyColumn->addWidget(tabs_, 0, Qt::AlignLeft);
  bodyColumn->addStretch(1);
  scroll->setWidget(body);
  column->addWidget(scroll, 1);
}
