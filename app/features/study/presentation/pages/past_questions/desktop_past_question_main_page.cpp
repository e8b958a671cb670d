/*
 * Frames the past-question reader with a left panel that is rebuilt whole from the cubit's state
 * at each change. rebuild() discards the old content together with the lists that point into it,
 * then fills those lists again while it lays out the new widgets. A click on a page box goes
 * through getQuestions() to the reader, which asks the cubit for that page; the resulting state
 * change comes back to rebuild(), which marks the new page's box.
 */
#include "features/study/presentation/pages/past_questions/desktop_past_question_main_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/text_tab.h"
#include "core/di/provider_scope.h"
#include "core/utils/app_tables.h"
#include "core/utils/text_styles.h"
#include "features/study/presentation/cubit/past_questions_cubit.h"
#include "features/study/presentation/pages/past_questions/past_question_page_desktop.h"
#include "features/study/presentation/widgets/past_question_options.h"
#include "features/study/presentation/widgets/status_pill.h"
#include "features/test/presentation/widgets/question_card/question_box.h"

namespace {

constexpr int kGap = 8;
constexpr int kBoxesPerRow = 6;

// The left panel's surface with the divider on its right.
class SidePanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const ThemeData& theme = kitTheme(this);
    p.fillRect(rect(), theme.card());
    // Painted after the card colour, because it covers the panel's last pixel column.
    p.fillRect(QRect(width() - 1, 0, 1, height()), theme.divider());
  }
};

// The rounded card behind the count and the page boxes.
class CountCard : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = kitTheme(this);
    p.setPen(theme.divider());
    p.setBrush(theme.surface());
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

// The context only supplies the font and the theme; the label gets its parent when its layout is
// installed.
QLabel* boldLabel(const QString& text, QWidget* context) {
  auto* label = new QLabel(text);
  const TextStyle style = textBoldMd(context);
  label->setFont(style.font);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(kitTheme(context).roles.titleInk)));
  return label;
}

}  // namespace

// The cubit is looked up from the parent, not from the reader, so the parent must be within its
// provider's reach. The closing rebuild() shows a state that was already there before the
// connection was made.
DesktopPastQuestionMainPage::DesktopPastQuestionMainPage(PastQuestionPageDesktop* reader, QVariantMap extra,
                                                         QWidget* parent)
    : QWidget(parent), reader_(reader), extra_(std::move(extra)), cubit_(read<PastQuestionsCubit>(parent)) {
  setObjectName(QStringLiteral("DesktopPastQuestionMainPage"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  panel_ = new SidePanel;
  panel_->setObjectName(QStringLiteral("pastQuestionPanel"));
  panel_->setFixedWidth(kPanelWidth);
  panelColumn_ = new QVBoxLayout(panel_);
  panelColumn_->setContentsMargins(0, 0, 0, 0);
  // Only the reader has a stretch factor, so the panel keeps its fixed 400 and the reader takes
  // the rest of the width.
  row->addWidget(panel_);
  reader_->setParent(this);
  row->addWidget(reader_, 1);
  connect(cubit_.get(), &StateNotifier::changed, this, &DesktopPastQuestionMainPage::rebuild);
  rebuild();
}

QStringList DesktopPastQuestionMainPage::headings() const {
  QStringList texts;
  for (const QLabel* label : headings_) texts << label->text();
  return texts;
}

QStringList DesktopPastQuestionMainPage::pills() const { return pills_; }

// There is no count label while the state isn't PastQuestionsInitial, and the text is then empty.
QString DesktopPastQuestionMainPage::countText() const { return count_ ? count_->text() : QString(); }

void DesktopPastQuestionMainPage::getQuestions(int page) {
  // The box carries the reader's search text too, so that the count, the boxes and the pages
  // always describe the same questions.
  reader_->getQuestions(page);
}

// In a state other than PastQuestionsInitial the panel ends up empty: the old content is gone,
// content_ is null and the lists hold nothing.
void DesktopPastQuestionMainPage::rebuild() {
  if (content_) {
    // The old panel leaves the layout at once, so the two never show together.
    panelColumn_->removeWidget(content_);
    content_->hide();
    // Deletion waits for the event loop, since the change may stem from a click on a box inside
    // this very content.
    content_->deleteLater();
  }
  content_ = nullptr;
  // These lists point to children of the old content and must be emptied before anyone reads them
  // again.
  boxes_.clear();
  headings_.clear();
  pills_.clear();
  count_ = nullptr;
  const auto* state = std::get_if<PastQuestionsInitial>(&cubit_->state());
  if (!state) return;

  content_ = new QWidget;
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(16);

  auto* chipLabel = new QLabel(QStringLiteral("Past Questions"));
  chipLabel->setFont(textBoldSm(this).font);
  chipLabel->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(kitTheme(this).roles.titleInk)));
  column->addWidget(new TextTab(chipLabel), 0, Qt::AlignLeft);

  QStringList texts;
  const QString novelTitle = extra_.value(QStringLiteral("novel_title")).toString();
  if (!novelTitle.isEmpty()) texts << novelTitle;
  // Subject 0 means that none was chosen. An id that isn't in the table adds no heading either.
  if (state->subject != 0) {
    for (const SubjectModel& subject : subjects()) {
      if (subject.id() == state->subject) {
        texts << subject.title();
        break;
      }
    }
  }
  // A year of 0 is treated like a missing one.
  if (state->examYear && *state->examYear != 0) texts << QString::number(*state->examYear);
  // The texts stand in a fixed order of novel, subject and year, and without any of them the row
  // is left out, so it takes no spacing in the column.
  if (!texts.isEmpty()) {
    auto* headingRow = new QHBoxLayout;
    headingRow->setSpacing(12);
    for (const QString& text : texts) {
      QLabel* label = boldLabel(text, this);
      label->setWordWrap(true);
      headings_.append(label);
      headingRow->addWidget(label);
    }
    headingRow->addStretch(1);
    column->addLayout(headingRow);
  }

  // The row is created before it is known whether a pill will go into it. If none does, it was
  // never given to a parent layout, so it has to be deleted by hand below.
  auto* pillRow = new QHBoxLayout;
  pillRow->setSpacing(8);
  if (state->questionType) {
    const QString value = pastOptionLabel(pastQuestionTypeOptions(), *state->questionType);
    pillRow->addWidget(new Tab(QStringLiteral("success"), QStringLiteral("Questions Type"), value));
    pills_ << QStringLiteral("Questions Type ") + value;
  }
  if (state->type) {
    const QString value = pastOptionLabel(pastExamTypeOptions(), *state->type);
    pillRow->addWidget(new Tab(QStringLiteral("danger"), QStringLiteral("Exam Type"), value));
    pills_ << QStringLiteral("Exam Type ") + value;
  }
  pillRow->addStretch(1);
  if (!pills_.isEmpty())
    column->addLayout(pillRow);
  else
    delete pillRow;

  auto* card = new CountCard;
  card->setObjectName(QStringLiteral("pastQuestionCountCard"));
  auto* cardColumn = new QVBoxLayout(card);
  cardColumn->setContentsMargins(16, 16, 16, 16);
  cardColumn->setSpacing(12);
  // This is the number of all matching questions, not of those on the current page. Until data has
  // arrived it is 0, which gives "0 Questions" and no boxes.
  const qint64 count = state->questionData ? state->questionData->count : 0;
  count_ = new QLabel(QString::number(count) + QStringLiteral(" Questions"));
  count_->setObjectName(QStringLiteral("pastQuestionCount"));
  count_->setFont(textBoldSm(this).font);
  count_->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(kitTheme(this).roles.titleInk)));
  cardColumn->addWidget(new TextTab(count_), 0, Qt::AlignLeft);

  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  auto* wrap = new QWidget;
  wrap->setAutoFillBackground(false);
  auto* grid = new QGridLayout(wrap);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(kGap);
  grid->setVerticalSpacing(kGap);
  // The division is done in double so that a part page still counts: with pages of 20, 45
  // questions give 2.25 and so 3 boxes, while 40 give exactly 2.
  const int pages = static_cast<int>(std::ceil(count / double(kPastQuestionPageSize)));
  for (int page = 1; page <= pages; ++page) {
    // The box stores its callback, so the callback holds a guarded pointer and does nothing once
    // the frame is gone.
    QPointer<DesktopPastQuestionMainPage> self(this);
    auto* box = new QuestionBox(
        [self, page] {
          if (self) self->getQuestions(page);
        },
        QString::number(page), true, page == state->page, true);
    box->setObjectName(QStringLiteral("pastQuestionPageBox"));
    // Pages count from 1 and cells from 0: page 6 goes to row 0, column 5, and page 8 to row 1,
    // column 1.
    grid->addWidget(box, (page - 1) / kBoxesPerRow, (page - 1) % kBoxesPerRow);
    boxes_.append(box);
  }
  // The stretch goes to the row below the last boxes and to the column right of the sixth, both
  // empty, so the boxes stay packed at the top left however large the card is.
  grid->setRowStretch(grid->rowCount(), 1);
  grid->setColumnStretch(kBoxesPerRow, 1);
  scroll->setWidget(wrap);
  scroll->viewport()->setAutoFillBackground(false);
  cardColumn->addWidget(scroll, 1);
  column->addWidget(card, 1);
  panelColumn_->addWidget(content_);
}
