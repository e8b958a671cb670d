/*
 * Lays out one answered question as a read-only card, with the whole layout built in the
 * constructor. Parts whose data is empty are not created, so their pointers stay null, and showing
 * another question takes a new card. Each option row gets its chosen and correct flags once, from
 * comparing letters, and paints its own background and verdict mark. The only actions are the
 * explanation button, which runs the callback in the params, and the bookmark, which goes through
 * the shared SaveQuestionCubit and reports back as a snack bar.
 */
#include "features/test/presentation/pages/correction/question_correction_exam_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/custom_radio_button.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/state/start_detached.h"
#include "core/utils/date_utils.h"
#include "features/test/presentation/cubit/save_question_cubit.h"
#include "features/test/presentation/widgets/explanation/explanation_card.h"
#include "features/test/presentation/widgets/math_text/math_text.h"
#include "features/test/presentation/widgets/question_card/question_card.h"
#include "features/test/presentation/widgets/question_card/save_widget.h"

namespace {

// A radio mark that only shows; the correction cannot be changed.
class CorrectionRadioMark : public QWidget {
 public:
  CorrectionRadioMark(bool selected, QWidget* parent) : QWidget(parent), selected_(selected) { setFixedSize(24, 24); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    RadioPainter(selected_).paint(painter, QSizeF(size()));
  }

 private:
  bool selected_;
};

}  // namespace

// The radio mark, letter and text are child widgets, while the fill and the tick or cross are
// painted by the row itself in paintEvent. The row's object name ends in its letter, as in
// "correctionOptionB".
CorrectionOptionRow::CorrectionOptionRow(const QString& letter, const QString& text, bool chosen, bool correct,
                                         qint64 questionId, QWidget* parent)
    : QWidget(parent), letter_(letter), chosen_(chosen), correct_(correct) {
  setObjectName(QStringLiteral("correctionOption") + letter);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(12);
  row->addWidget(new CorrectionRadioMark(chosen, this));
  auto* letterLabel = new QLabel(letter, this);
  letterLabel->setStyleSheet(QStringLiteral("color: %1; font-weight: 500;").arg(kitTheme(this).primary().name()));
  row->addWidget(letterLabel);
  row->addWidget(new MathText(text, &ThemeRoles::mathText, QFont::Medium, questionId, this), 1);
  // With the right margin of 12 the text ends at least 40 pixels from the row's edge; the mark
  // starts 36 pixels from it, which leaves a gap of 4. Change these together with the mark's
  // rectangle in paintEvent.
  row->addSpacing(28);  // room for the tick or cross
}

// Runs before the children paint, so the fill lies under them, and a child reaching into the
// mark's place would cover it.
void CorrectionOptionRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const ThemeData& theme = kitTheme(this);
  painter.setBrush(theme.roles.subtleFill);
  painter.drawRoundedRect(rect(), 8, 8);
  // The tick or the cross at the row's end.
  const QRectF mark(width() - 12 - 24, (height() - 24) / 2.0, 24, 24);
  // Only correctness picks the mark; the student's choice shows in the radio alone.
  painter.setBrush(correct_ ? theme.roles.successFill : theme.roles.dangerFill);
  painter.drawEllipse(mark);
  QPen pen(theme.roles.onColour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const QPointF c = mark.center();
  if (correct_) {
    // Left end, low elbow, high right end: y grows downwards, so +4 is below the centre.
    painter.drawPolyline(QPolygonF{{c.x() - 5, c.y()}, {c.x() - 1.5, c.y() + 4}, {c.x() + 5.5, c.y() - 4}});
  } else {
    painter.drawLine(QPointF(c.x() - 4.5, c.y() - 4.5), QPointF(c.x() + 4.5, c.y() + 4.5));
    painter.drawLine(QPointF(c.x() + 4.5, c.y() - 4.5), QPointF(c.x() - 4.5, c.y() + 4.5));
  }
}

// The arguments are moved into the members first, so the body must read params_ and saved_, not
// the parameters.
QuestionCorrectionExamCard::QuestionCorrectionExamCard(Params params, std::shared_ptr<SaveQuestionCubit> saved,
                                                       QWidget* parent)
    : QWidget(parent), params_(std::move(params)), saved_(std::move(saved)) {
  setObjectName(QStringLiteral("questionCorrectionExamCard"));
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);

  auto* top = new QHBoxLayout;
  top->addWidget(questionBadge(params_.number, this));
  if (params_.timeSpent != 0) {
    QLabel* clock = kitGlyphLabel(KitGlyph::clock, 14, kitTheme(this).textColor, this);
    clock->setObjectName(QStringLiteral("correctionTimeIcon"));
    top->addWidget(clock);
    time_ = new QLabel(formatTimeSpent(params_.timeSpent), this);
    time_->setObjectName(QStringLiteral("correctionTimeSpent"));
    top->addWidget(time_);
  }
  top->addStretch(1);
  column->addLayout(top);

  if (!params_.passage.isEmpty()) {
    passage_ = new MathText(params_.passage, &ThemeRoles::mathText, QFont::DemiBold, params_.questionId, this);
    passage_->setObjectName(QStringLiteral("correctionPassage"));
    column->addWidget(passage_);
  }
  if (!params_.photo.isEmpty()) {
    photo_ = storageImage(QStringLiteral("classroom"), params_.photo, this);
    photo_->setObjectName(QStringLiteral("correctionPhoto"));
    column->addWidget(photo_);
  }
  // A missing title and an empty one are treated alike: no chip.
  const QString novel = params_.entity.novelTitle.value_or(QString());
  if (!novel.isEmpty()) {
    novel_ = new QLabel(QStringLiteral("From the novel: ") + novel, this);
    novel_->setObjectName(QStringLiteral("correctionNovel"));
    const ThemeRoles& roles = kitTheme(this).roles;
    novel_->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 4px 10px;")
                              .arg(roles.greyChip.name(), roles.ink.name()));
    column->addWidget(novel_, 0, Qt::AlignLeft);
  }
  question_ = new MathText(params_.question, &ThemeRoles::mathText, QFont::DemiBold, params_.questionId, this);
  question_->setObjectName(QStringLiteral("correctionQuestion"));
  column->addWidget(question_);

  // Option A decides for the whole list: when it is empty there are no rows at all, whatever the
  // other options hold.
  if (!params_.optionA.isEmpty()) {
    // No logged answer becomes an empty string, which like "-" or "." equals no letter, so every
    // radio stays empty.
    const QString chosen = params_.chosenAnswer.value_or(QString());
    const QList<std::pair<QString, QString>> letters{{QStringLiteral("A"), params_.optionA},
                                                     {QStringLiteral("B"), params_.optionB},
                                                     {QStringLiteral("C"), params_.optionC},
                                                     {QStringLiteral("D"), params_.optionD},
                                                     {QStringLiteral("E"), params_.optionE}};
    for (const auto& [letter, text] : letters) {
      // Only E may be left out; B, C and D get a row even when their text is empty. Breaking is
      // enough because E comes last.
      if (letter == QLatin1String("E") && params_.optionE.isEmpty()) break;
      // Both answers are compared as lower-case letters. With "b" chosen and "c" correct, row B
      // has a filled radio and a cross, row C an empty radio and a tick, and the others an empty
      // radio and a cross.
      const QString lower = letter.toLower();
      auto* row = new CorrectionOptionRow(letter, text, chosen == lower, params_.correctAnswer == lower,
                                          params_.questionId, this);
      column->addWidget(row);
      options_.append(row);
    }
  }

  auto* actions = new QHBoxLayout;
  auto* view = new Button(
      QStringLiteral("View Explanation"),
      [this] {
        // Calling an empty std::function throws, so a card without a callback ignores the click.
        if (params_.onViewExplanation) params_.onViewExplanation();
      },
      this);
  view->setObjectName(QStringLiteral("viewExplanationButton"));
  view->setButtonWidth(141);
  view->setButtonHeight(34);
  explanation_ = view;
  actions->addWidget(view);
  actions->addStretch(1);
  // Never shown as saved: a tap always bookmarks.
  save_ = new SaveWidget(
      [this] {
        // The cubit may be null; the bookmark is still shown, but a tap then does nothing.
        if (!saved_) return;
        SaveQuestionParams params{params_.questionId, std::nullopt};
        startDetached(saved_->saveQuestion(std::move(params)), this, QStringLiteral("saving the question"));
      },
      false, this);
  actions->addWidget(save_);
  column->addLayout(actions);

  if (saved_) {
    // The cubit is shared and can outlive the card; with the card as context, Qt drops the
    // connection when the card is destroyed.
    connect(saved_.get(), &StateNotifier::changed, this, [this] {
      // Other states pass without a message here.
      if (const auto* done = std::get_if<SaveQuestionSaved>(&saved_->state()))
        OverlayHost::of(this)->showSnackBar(done->message);
    });
  }
}

void QuestionCorrectionExamCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(kitTheme(this).roles.hairline);
  painter.setBrush(kitTheme(this).card());
  // The one-pixel pen is centred on the outline, so half a pixel of inset keeps the border inside
  // the widget: at a width of 700 it runs from 0.5 to 699.5.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
