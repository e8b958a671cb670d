/*
 * Shows one question as a rounded card with its asker, date, title, optional tag and number of
 * answers, and opens its answers in a side sheet. The texts are set once, in the constructor,
 * while restyle() sets the colours and paintEvent() draws the card's ground from the theme. The
 * "Answer This" button and a left click on the card take the same path: answered() packs what the
 * card knows of the question, and openAnswers() hands it to the answers page.
 */
#include "features/community_questions/presentation/widgets/user_ans_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/rounded_button.h"
#include "core/state/start_detached.h"
#include "core/utils/member_text.h"
#include "core/utils/plain_phrases.h"
#include "core/utils/text_styles.h"
#include "core/utils/text_utils.h"
#include "features/community_questions/presentation/pages/answers_page.h"

namespace {

// A small speech bubble before the number of answers.
class AnswersGlyph : public QWidget {
 public:
  explicit AnswersGlyph(QWidget* parent) : QWidget(parent) { setFixedSize(18, 18); }
  // Set by restyle(), as the glyph does not read the theme itself.
  QColor colour;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, 1.6);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(2, 2, 14, 10.5), 3, 3);
    QPainterPath tail;
    tail.moveTo(5, 12.5);
    tail.lineTo(5, 16);
    tail.lineTo(9, 12.5);
    // The tail starts at 12.5, the bubble's bottom edge (2 + 10.5). Uniting the shapes before
    // drawing gives one outline, with no line between bubble and tail.
    painter.drawPath(bubble.united(tail));
  }
};

}  // namespace

// The argument is moved into question_ first, so the body must read question_ and not question.
UserAnsCard::UserAnsCard(SchoolQuestion question, QWidget* parent) : QWidget(parent), question_(std::move(question)) {
  setObjectName(QStringLiteral("UserAnsCard"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);

  asked_ = new QLabel(QStringLiteral("Asked a Question"), this);
  asked_->setObjectName(QStringLiteral("UserAnsCardAsked"));
  asked_->setWordWrap(true);
  // Leaves room for two lines and 2 pixels to spare: a line spacing of 16 gives 34.
  asked_->setMaximumHeight(asked_->fontMetrics().lineSpacing() * 2 + 2);
  column->addWidget(asked_);

  auto* asker = new QHBoxLayout;
  asker->setSpacing(10);
  auto* picture = new NetworkImage(this);
  picture->setObjectName(QStringLiteral("UserAnsCardPicture"));
  picture->setFixedSize(40, 40);
  picture->setFit(NetworkImage::Fit::cover);
  // Half of the 40 pixel side, which makes the picture a circle.
  picture->setCornerRadius(20);
  // An asker without a picture shows the service's placeholder.
  if (question_.userImageUrl.isEmpty()) {
    picture->setStoragePath(QStringLiteral("members/cache"), QStringLiteral("40_0_no_image_placeholder.png"));
  } else {
    picture->setUrl(QUrl(question_.userImageUrl));
  }
  asker->addWidget(picture);
  auto* who = new QVBoxLayout;
  who->setSpacing(2);
  // The asker's name and the service's date are shown as written, never as markup.
  // One line, elided: a long name never widens the card.
  name_ = new ClampedLabel(shownNameOr({question_.displayName}), 1, this);
  name_->setObjectName(QStringLiteral("UserAnsCardName"));
  QFont nameFont = name_->font();
  nameFont.setWeight(QFont::DemiBold);
  name_->setFont(nameFont);
  date_ = new ClampedLabel(singularForOne(question_.datePosted), 1, this);
  date_->setObjectName(QStringLiteral("UserAnsCardDate"));
  date_->setFont(enlargedFont(date_->font(), -1));
  who->addWidget(name_);
  who->addWidget(date_);
  asker->addLayout(who, 1);
  column->addLayout(asker);

  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("UserAnsCardTitle"));
  title_->setWordWrap(true);
  // Shows a title that contains markup as it was typed; by default a QLabel may take such text as
  // rich text.
  title_->setTextFormat(Qt::PlainText);
  QFont titleFont = enlargedFont(title_->font(), 2);
  titleFont.setWeight(QFont::DemiBold);
  title_->setFont(titleFont);
  column->addWidget(title_);
  setLongPlainText(title_, question_.title);

  // A question without an item title gets no tag, so restyle() tests tag_ before using it.
  if (!question_.itemTitle.isEmpty()) {
    // One line, elided: a long tag never widens the card.
    tag_ = new ClampedLabel(question_.itemTitle, 1, this);
    tag_->setObjectName(QStringLiteral("UserAnsCardTag"));
    tag_->setContentsMargins(10, 4, 10, 4);
    // The left alignment keeps the tag as wide as its text instead of letting it fill the column.
    column->addWidget(tag_, 0, Qt::AlignLeft);
  }

  auto* bottom = new QHBoxLayout;
  answer_ = new RoundedButton(QStringLiteral("Answer This"), {}, this);
  answer_->setObjectName(QStringLiteral("UserAnsCardAnswer"));
  answer_->setButtonWidth(109);
  answer_->setButtonHeight(34);
  answer_->setFixedSize(109, 34);
  answer_->setFontWeight(QFont::Medium);
  connect(answer_, &RoundedButton::clicked, this,
          [this] { openAnswers(this, question_.questionId, QStringLiteral("false"), answered()); });
  bottom->addWidget(answer_);
  bottom->addStretch(1);
  auto* glyph = new AnswersGlyph(this);
  // Kept as the plain widget for restyle(), which casts it back to reach its colour; only an
  // AnswersGlyph may be stored here.
  countIcon_ = glyph;
  bottom->addWidget(glyph);
  count_ = new QLabel(QString::number(question_.totalAnswers) + QStringLiteral(" ") + QStringLiteral("Answers"), this);
  count_->setObjectName(QStringLiteral("UserAnsCardCount"));
  bottom->addWidget(count_);
  column->addLayout(bottom);

  // Comes last because restyle() uses the labels, the glyph and the button without testing them.
  kitFollowLook(this, [this] { restyle(); });
}

void UserAnsCard::restyle() {
  const ThemeData& theme = kitTheme(this);
  // QColor::name() writes "#rrggbb", so a colour's transparency does not reach the style sheet.
  const QString muted = QStringLiteral("color: %1;").arg(theme.roles.mutedText.name());
  asked_->setStyleSheet(muted);
  date_->setStyleSheet(muted);
  count_->setStyleSheet(muted);
  static_cast<AnswersGlyph*>(countIcon_)->colour = theme.roles.mutedText;
  name_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
  title_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.roles.titleInk.name()));
  if (tag_) {
    tag_->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 12px;")
                            .arg(kitCss(theme.roles.chipFill), theme.textColor.name()));
  }
  answer_->setColor(theme.primary());
  answer_->setTextColor(theme.onPrimary());
  // The card's ground and border are painted by hand and not by a style sheet, so a new theme
  // shows only after a repaint. The glyph on top is painted again with it.
  update();
}

void UserAnsCard::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.roles.cardBorder, 1));
  painter.setBrush(theme.cardColor);
  // A 1 pixel pen is centred on the line it follows. Half a pixel of inset keeps the whole border
  // inside the widget: a card 300 wide is outlined from 0.5 to 299.5.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void UserAnsCard::mouseReleaseEvent(QMouseEvent* event) {
  // The release must also lie on the card, so a member who presses and then drags off it opens
  // nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    openAnswers(this, question_.questionId, QStringLiteral("false"), answered());
  QWidget::mouseReleaseEvent(event);
}

// The fields are filled by position, so their order must follow AnsweredQuestion's. The second is
// left empty. The texts are copied, and the card keeps its own question.
AnsweredQuestion UserAnsCard::answered() const {
  return AnsweredQuestion{question_.title, QString(), question_.displayName, question_.datePosted};
}

// The id becomes text because AnswersPage::create() takes it in the form a route parameter has.
// The question is optional and is moved on to the page.
void UserAnsCard::openAnswers(QWidget* context, qint64 id, const QString& answer,
                              std::optional<AnsweredQuestion> question) {
  // The opening is started and not waited for, so a click handler returns without a result. The
  // phrase tells startDetached() what the work is.
  startDetached(showSideSheet(context, AnswersPage::create(QString::number(id), answer, context, std::move(question))),
                context, QStringLiteral("opening the answers"));
}
