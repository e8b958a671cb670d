/*
 * Lays out a finished exam from an ExamActivity, entirely within the constructor. The subjects,
 * percentage and JAMB texts come from shared helpers, and only the date is formatted here. The two
 * figures are created as plain labels and then handed to scoreBox, which puts each under a caption
 * in a box of its own. Colours are kept apart from the layout, in callbacks given to kitFollowLook
 * that read the theme each time they run.
 */
#include "features/user_activity/presentation/widgets/exam_taken_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/date_utils.h"
#include "core/utils/text_styles.h"

namespace {

// One figure under its label, on a pale rounded box.
QFrame* scoreBox(const QString& caption, QLabel* figure, QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setObjectName(QStringLiteral("ExamTakenCardScore"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(4);
  auto* label = new QLabel(caption, box);
  label->setFont(enlargedFont(label->font(), -1));
  column->addWidget(label);
  QFont font = enlargedFont(figure->font(), 4);
  font.setWeight(QFont::Bold);
  figure->setFont(font);
  // Adding the figure to this layout makes the box its parent, replacing the card it was created
  // under. The card's own pointers stay valid, as the box is in turn a descendant of the card.
  column->addWidget(figure);
  kitFollowLook(box, [box, label, figure] {
    const ThemeData& theme = kitTheme(box);
    // The selector names the box's object name so that the background and rounded corners do not
    // spread to the labels inside it.
    box->setStyleSheet(QStringLiteral("QFrame#ExamTakenCardScore { background: %1; border-radius: 10px; }")
                           .arg(kitCss(theme.roles.chipFill)));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(theme.roles.mutedText.name()));
    figure->setStyleSheet(QStringLiteral("color: %1;").arg(theme.roles.titleInk.name()));
  });
  return box;
}

}  // namespace

// The locale is fixed to English so that month names do not follow the system's language. The
// single d gives a day without a leading zero, as in "March 5, 2024".
QString ExamTakenCard::examDateText(qint64 seconds) {
  return QLocale(QLocale::English).toString(timeToDate(seconds).date(), QStringLiteral("MMMM d, yyyy"));
}

ExamTakenCard::ExamTakenCard(const ExamActivity& exam, const ActivityAuthor& author, QWidget* parent)
    : ActivityCardFrame(parent) {
  setObjectName(QStringLiteral("ExamTakenCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);
  column->addWidget(activityCaption(QStringLiteral("Completed an Exam"), this, 1));
  author_ = new ActivityAuthorRow(author, 20, QString(), examDateText(exam.exam_date), this);
  column->addWidget(author_);
  auto* subjectsHeading = new QLabel(QStringLiteral("Subjects"), this);
  QFont headingFont = subjectsHeading->font();
  headingFont.setWeight(QFont::DemiBold);
  subjectsHeading->setFont(headingFont);
  column->addWidget(subjectsHeading);
  subjects_ = new QLabel(examSubjectsText(exam), this);
  subjects_->setObjectName(QStringLiteral("ExamTakenCardSubjects"));
  subjects_->setTextFormat(Qt::PlainText);
  subjects_->setWordWrap(true);
  column->addWidget(subjects_);
  auto* scores = new QHBoxLayout;
  scores->setSpacing(12);
  percent_ = new QLabel(examPercentText(exam), this);
  percent_->setObjectName(QStringLiteral("ExamTakenCardPercent"));
  jamb_ = new QLabel(jambScoreText(exam), this);
  jamb_->setObjectName(QStringLiteral("ExamTakenCardJamb"));
  // Equal stretch factors give both boxes the same share of the width, however long their figures
  // are.
  scores->addWidget(scoreBox(QStringLiteral("% score"), percent_, this), 1);
  scores->addWidget(scoreBox(QStringLiteral("JAMB score"), jamb_, this), 1);
  column->addLayout(scores);
  // The two score figures are absent here because scoreBox colours them in its own callback.
  kitFollowLook(this, [this, subjectsHeading] {
    const ThemeData& theme = kitTheme(this);
    subjectsHeading->setStyleSheet(QStringLiteral("color: %1;").arg(theme.roles.titleInk.name()));
    subjects_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
  });
}
