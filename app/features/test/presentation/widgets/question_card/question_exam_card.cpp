/*
 * Shows one exam question as a card and turns a tap on an option into an answer. The constructor
 * builds the parts once from the question data, and an option row's tap calls back into the shared
 * cubit with the row's letter. The tap does not mark the row itself: marks change when
 * refreshMarks reads the exam state and hands each row its result through setChosen. The exam
 * state therefore holds the answer, and the rows only mirror it.
 */
#include "features/test/presentation/widgets/question_card/question_exam_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/widgets/math_text/math_text.h"
#include "features/test/presentation/widgets/question_card/question_card.h"

namespace {

// The round radio mark of an option row.
class RadioMark : public QWidget {
 public:
  explicit RadioMark(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("optionRadio"));
    setFixedSize(20, 20);
  }
  // A plain field read by paintEvent, so code that changes it must also call update(), as
  // setChosen does.
  bool on = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = kitTheme(this);
    const QColor accent = theme.primary();
    painter.setPen(QPen(on ? accent : theme.roles.neutralOutline, 1.5));
    painter.setBrush(Qt::NoBrush);
    // The 1.5 pen is centred on the outline, so a circle from 1 to 19 paints from 0.25 to 19.75
    // and stays inside the 20-wide widget.
    painter.drawEllipse(QRectF(1, 1, 18, 18));
    if (on) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(accent);
      painter.drawEllipse(QRectF(5, 5, 10, 10));
    }
  }
};

// The object name doubles as the style sheet's id selector, so the rule reaches this label alone.
// The colours are read from the parent's theme once, when the chip is made.
QLabel* chip(const QString& text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  const ThemeData& theme = kitTheme(parent);
  label->setStyleSheet(QStringLiteral("#%1 { background: %2; color: %3; border-radius: 12px;"
                                      " padding: 4px 12px; font-weight: 600; }")
                           .arg(name, theme.roles.brandWash.name(), theme.primary().name()));
  // Maximum stops the layout from stretching the chip beyond the width of its text.
  label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return label;
}

}  // namespace

ExamOptionRow::ExamOptionRow(QString letter, const QString& text, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), letter_(std::move(letter)), onTap_(std::move(onTap)) {
  // Uses letter_ because the letter parameter was already moved from in the initialiser list.
  setObjectName(QStringLiteral("examOption") + letter_);
  setCursor(Qt::PointingHandCursor);
  // Space or Enter answers with the option that holds the keyboard, as a tap does.
  tapsOnKeys(this, [this] {
    if (onTap_) onTap_();
  });
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 6, 8, 6);
  row->setSpacing(12);
  radio_ = new RadioMark(this);
  row->addWidget(radio_, 0, Qt::AlignTop);
  auto* label = new QLabel(letter_, this);
  // The letter sits on the card's fill: the brand red that reads there in either look.
  label->setStyleSheet(
      QStringLiteral("color: %1; font-weight: 600; font-size: 14px;").arg(kitCss(kitTheme(parent).brandOnCard())));
  row->addWidget(label, 0, Qt::AlignTop);
  auto* view = new MathText(text, &ThemeRoles::mathText, QFont::Medium, 0, this);
  row->addWidget(view, 1);
  // A tap on the text answers as well: the text's views would otherwise keep the click.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void ExamOptionRow::setChosen(bool chosen) {
  if (chosen == chosen_) return;
  chosen_ = chosen;
  // The cast holds because the constructor puts nothing but a RadioMark in radio_.
  static_cast<RadioMark*>(radio_)->on = chosen;
  radio_->update();
}

// Handles releases that reach the row itself. Letting go outside the row does not answer, so a
// press can be abandoned by dragging away.
void ExamOptionRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

// Sees the events of the child widgets that the constructor registered; a child added later would
// need its own installEventFilter call.
bool ExamOptionRow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && onTap_) {
      onTap_();
      // Ends the event here. Otherwise a release that the child ignores would travel up to
      // mouseReleaseEvent and answer a second time.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Passage, photo, novel chip and theory chip are made only when the data calls for them, so their
// accessors return null otherwise.
QuestionExamCard::QuestionExamCard(ExamCardQuestion data, std::shared_ptr<ExamCubitCubit> cubit, QWidget* parent)
    : QWidget(parent), data_(std::move(data)), cubit_(std::move(cubit)) {
  setObjectName(QStringLiteral("questionExamCard"));
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  column->addWidget(questionBadge(data_.number, this), 0, Qt::AlignLeft);
  // A missing passage and an empty one are treated alike: neither adds a widget.
  const QString passage = data_.passage.value_or(QString());
  if (!passage.isEmpty()) {
    passage_ = new MathText(passage, &ThemeRoles::mathText, QFont::Bold, data_.questionId, this);
    passage_->setObjectName(QStringLiteral("examPassage"));
    column->addWidget(passage_);
  }
  if (!data_.photo.isEmpty()) {
    photo_ = new NetworkImage(this);
    photo_->setObjectName(QStringLiteral("examPhoto"));
    photo_->setStoragePath(QStringLiteral("classroom"), data_.photo);
    column->addWidget(photo_, 0, Qt::AlignHCenter);
  }
  const QString novel = data_.novelTitle.value_or(QString());
  if (!novel.isEmpty()) {
    novel_ = chip(QStringLiteral("From the novel: ") + novel, QStringLiteral("novelChip"), this);
    column->addWidget(novel_, 0, Qt::AlignLeft);
  }
  question_ = new MathText(data_.question, &ThemeRoles::mathText, QFont::DemiBold, data_.questionId, this);
  question_->setObjectName(QStringLiteral("examQuestionText"));
  column->addWidget(question_);
  if (data_.isTheory) {
    theory_ = chip(QStringLiteral("THEORY"), QStringLiteral("theoryChip"), this);
    column->addWidget(theory_, 0, Qt::AlignLeft);
  } else {
    const QString texts[] = {data_.optionA, data_.optionB, data_.optionC, data_.optionD, data_.optionE};
    // Only the fifth option is optional. With an empty optionE the rows are A to D, and those four
    // appear even if one of their texts is empty.
    const int count = data_.optionE.isEmpty() ? 4 : 5;
    for (int i = 0; i < count; ++i) {
      // The letter follows from the position: i = 2 gives "C", paired with optionC in texts.
      const QString letter(QChar('A' + i));
      // The callback keeps its own copy of the letter and a pointer to the card. The rows are the
      // card's children, so they do not outlive that pointer.
      auto* row = new ExamOptionRow(
          letter, texts[i],
          [this, letter] {
            if (cubit_) cubit_->registerAnswer(data_.questionId, letter);
          },
          this);
      options_.append(row);
      column->addWidget(row);
    }
  }
  // Runs last, once the rows exist, so a question answered earlier opens with its choice marked.
  refreshMarks();
}

void QuestionExamCard::refreshMarks() {
  const ExamCubitInitial* exam = cubit_ ? cubit_->exam() : nullptr;
  // Without a cubit or an exam, an empty entry stands in.
  const AttemptedQuestion entry = exam ? exam->getAttemptedByid(data_.questionId) : AttemptedQuestion::empty();
  // An entry with questionId 0 marks nothing. Otherwise an answer of "B" sets row B and clears the
  // others, so at most one row is marked. A theory question has no rows to visit.
  for (ExamOptionRow* row : options_) row->setChosen(entry.questionId != 0 && entry.answer == row->letter());
}

void QuestionExamCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(data_.isBordered ? QPen(kitTheme(this).divider(), 1) : Qt::NoPen);
  painter.setBrush(kitTheme(this).card());
  // The half-pixel inset puts the 1-wide border fully inside the widget instead of cutting half of
  // it off.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
