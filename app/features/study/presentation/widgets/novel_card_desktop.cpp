/*
 * Builds the card of one novel as a column of cover, title, chips and two buttons, over a
 * background painted in paintEvent. The constructor makes the children once; after that
 * setSignedIn changes the opacity of one button, and resizeEvent turns the button row when the
 * width calls for it. Clicks leave as the card's own signals, for a guest too, since fading a
 * button does not disable it.
 */
#include "features/study/presentation/widgets/novel_card_desktop.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/utils/app_tables.h"
#include "core/utils/text_styles.h"

namespace {

// The colours go into the style sheet once, when the chip is made, while the card's own background
// is read from the theme at each paint. Plain text format shows an exam type as written, even if
// it holds markup.
QLabel* chip(const QString& text, const QColor& ink, const QColor& fill, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QStringLiteral("novelLabel"));
  label->setTextFormat(Qt::PlainText);
  QFont font = textSm(parent).font;
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; padding: 2px 6px; }")
                           .arg(kitCss(ink), kitCss(fill)));
  return label;
}

}  // namespace

// Code that looks for the cover by its "heroTag" has to build the key here too, so that both sides
// agree: the title "Ada" gives "novel-image-Ada".
QString novelImageTag(const QString& title) { return QStringLiteral("novel-image-") + title; }

NovelCardDesktop::NovelCardDesktop(QString title, QString examLabel, QString image, std::optional<qint64> subjectId,
                                   QStringList examTypes, QWidget* parent)
    : QWidget(parent), title_(std::move(title)) {
  setObjectName(QStringLiteral("NovelCardDesktop"));
  const ThemeRoles& roles = kitTheme(this).roles;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(10);

  cover_ = new NetworkImage(this);
  cover_->setObjectName(QStringLiteral("novelCover"));
  cover_->setProperty("heroTag", novelImageTag(title_));
  cover_->setFixedSize(kCoverSize);
  cover_->setCornerRadius(kCoverRadius);
  cover_->setStoragePath(QStringLiteral("novels"), image);
  column->addWidget(cover_, 0, Qt::AlignLeft);

  auto* heading = new ClampedLabel(title_, 2, this);
  heading->setObjectName(QStringLiteral("novelTitle"));
  heading->setFont(textBoldMd(this, 600).font);
  heading->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(roles.titleInk)));
  column->addWidget(heading);

  auto* labelRow = new QHBoxLayout;
  labelRow->setSpacing(6);
  // Without a subject id there is no subject chip, and labels() then starts with the exam types.
  if (subjectId) {
    // The match is exact and case-sensitive; any other label, an empty one included, takes the
    // JAMB colours.
    const bool waec = examLabel == QLatin1String("WAEC");
    // An id other than that of English is shown as literature, with no further check.
    const QString subject = *subjectId == English().id() ? QStringLiteral("ENG") : LitInEnglish().shortName().toUpper();
    labels_ << chip(subject, waec ? roles.examLabelWaecText : roles.examLabelJambText,
                    waec ? roles.examLabelWaecFill : roles.examLabelJambFill, this);
  }
  // These chips keep the WAEC colours whatever `examLabel` says; only the subject chip follows it.
  for (const QString& type : examTypes)
    labels_ << chip(type.toUpper(), roles.examLabelWaecText, roles.examLabelWaecFill, this);
  for (QLabel* label : labels_) labelRow->addWidget(label);
  labelRow->addStretch(1);
  column->addLayout(labelRow);
  // Takes up the spare height, so the buttons sit at the foot of the card however short the title
  // or chips are.
  column->addStretch(1);

  buttons_ = new QBoxLayout(QBoxLayout::LeftToRight);
  buttons_->setSpacing(kButtonGap);
  summary_ = new KitButton(QStringLiteral("Summary"), KitButton::Kind::secondary, 40, this);
  summary_->setObjectName(QStringLiteral("novelSummaryButton"));
  summary_->setHugsLabel(kButtonPadding);
  pastQuestions_ = new KitButton(QStringLiteral("Past Questions"), KitButton::Kind::primary, 40, this);
  pastQuestions_->setObjectName(QStringLiteral("novelPastQuestionsButton"));
  pastQuestions_->setHugsLabel(kButtonPadding);
  // The button takes ownership of the effect, and fade_ only points at it. Setting another effect
  // on the button would delete this one and leave fade_ dangling.
  fade_ = new QGraphicsOpacityEffect(pastQuestions_);
  pastQuestions_->setGraphicsEffect(fade_);
  buttons_->addWidget(summary_, 1);
  buttons_->addWidget(pastQuestions_, 1);
  column->addLayout(buttons_);
  // The grid gives every card the same share of the row; a share too narrow for the buttons side
  // by side stacks them rather than cutting the card off.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  connect(summary_, &KitButton::clicked, this, &NovelCardDesktop::summaryRequested);
  connect(pastQuestions_, &KitButton::clicked, this, &NovelCardDesktop::pastQuestionsRequested);
  // Starts the card in the guest's look until the page says otherwise; fade_ has to exist by now.
  setSignedIn(false);
}

QStringList NovelCardDesktop::labels() const {
  QStringList texts;
  for (const QLabel* label : labels_) texts << label->text();
  return texts;
}

void NovelCardDesktop::setSignedIn(bool signedIn) { fade_->setOpacity(signedIn ? 1.0 : kGuestOpacity); }

qreal NovelCardDesktop::pastQuestionsOpacity() const { return fade_->opacity(); }

bool NovelCardDesktop::buttonsStacked() const { return buttons_->direction() == QBoxLayout::TopToBottom; }

// Compares the width inside the margins with what both buttons ask for. With hints of 90 and 130
// they want 90 + 8 + 130 = 228: a card 240 wide has 240 - 24 = 216 and stacks them, while one 252
// wide has just 228 and keeps them side by side.
void NovelCardDesktop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QMargins margins = layout()->contentsMargins();
  const int room = width() - margins.left() - margins.right();
  const int wanted = summary_->sizeHint().width() + kButtonGap + pastQuestions_->sizeHint().width();
  const QBoxLayout::Direction direction = room < wanted ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
  if (buttons_->direction() != direction) buttons_->setDirection(direction);
}

void NovelCardDesktop::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeData& theme = kitTheme(this);
  p.setPen(theme.roles.cardBorder);
  p.setBrush(theme.card());
  // The half-pixel inset centres the one-pixel border on the outermost pixels. On the widget's
  // bare edge, half of the line would fall outside and be clipped.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
