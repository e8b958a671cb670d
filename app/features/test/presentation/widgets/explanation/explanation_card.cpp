/*
 * Builds the explanation card once, in its constructor: a title row with a chip, then an optional
 * answer picture, then the explanation or a notice that there is none. Parts without content are
 * not created, so their members are assigned only in the branches that build them. Only the
 * background is painted here; the child widgets draw themselves on top of it.
 */
#include "features/test/presentation/widgets/explanation/explanation_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/gradient_text.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/text_tab.h"
#include "core/common/widgets/network_image/network_image.h"
#include "features/test/presentation/widgets/ai_explanation/ai_button.h"
#include "features/test/presentation/widgets/math_text/math_text.h"

// The parent owns the returned image; the caller still has to add it to a layout.
NetworkImage* storageImage(const QString& folder, const QString& fileName, QWidget* parent) {
  auto* image = new NetworkImage(parent);
  image->setStoragePath(folder, fileName);
  image->setMinimumHeight(120);
  return image;
}

ExplanationCard::ExplanationCard(QString explanation, QString correctOption, std::optional<QString> answerImage,
                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("explanationCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(0);

  auto* titleRow = new QHBoxLayout;
  TextStyle style = kitTheme(this).bodyMedium();
  style.font.setWeight(QFont::DemiBold);
  titleRow->addWidget(new GradientText(QStringLiteral("Explanation"), style, kitOrangeToBlue(this), this));
  titleRow->addStretch(1);
  auto* chip = new QWidget;
  auto* chipRow = new QHBoxLayout(chip);
  chipRow->setContentsMargins(8, 4, 8, 4);
  chipRow->setSpacing(4);
  auto* sparkle = new QLabel(chip);
  sparkle->setPixmap(sparkleIcon(kitTheme(this).textColor).pixmap(14, 14));
  chipRow->addWidget(sparkle);
  if (!correctOption.isEmpty()) {
    correctOption_ = new QLabel(chip);
    correctOption_->setObjectName(QStringLiteral("correctOption"));
    correctOption_->setTextFormat(Qt::RichText);
    // Normalises the case, so "b" gives "B" and "OPTION" gives "Option".
    const QString letter = correctOption.left(1).toUpper() + correctOption.mid(1).toLower();
    correctOptionText_ = QStringLiteral("Correct Option  ") + letter;
    // The second blank is kept as a non-breaking one: rich text would fold the two.
    correctOption_->setText(QStringLiteral("<span style='font-size:12px'>Correct Option </span>&nbsp;<b>%1</b>")
                                .arg(letter.toHtmlEscaped()));
    chipRow->addWidget(correctOption_);
  }
  titleRow->addWidget(new TextTab(chip, this));
  column->addLayout(titleRow);
  column->addSpacing(16);

  // A missing file name and an empty one are treated alike. Without a picture the gaps of 16 and 8
  // add up to 24 pixels between the title row and the text.
  if (answerImage && !answerImage->isEmpty()) {
    answerImage_ = storageImage(QStringLiteral("classroom_answers"), *answerImage, this);
    answerImage_->setObjectName(QStringLiteral("cardAnswerImage"));
    column->addWidget(answerImage_);
  }
  column->addSpacing(8);

  if (explanation.isEmpty()) {
    notAvailable_ = new QLabel(kNotAvailable, this);
    notAvailable_->setObjectName(QStringLiteral("explanationNotAvailable"));
    column->addWidget(notAvailable_);
  } else {
    // The colour is passed as a pointer to a ThemeRoles member, so it names a role and not a fixed
    // colour.
    explanation_ = new MathText(std::move(explanation), &ThemeRoles::readingText, QFont::Medium, 0, this);
    explanation_->setObjectName(QStringLiteral("explanationText"));
    column->addWidget(explanation_);
  }
}

// The plain text kept beside the label, whose own text() would return markup; empty when no option
// was given.
QString ExplanationCard::correctOptionText() const { return correctOptionText_; }

void ExplanationCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // The theme is read at each paint, so a repaint picks up the current fill.
  painter.setBrush(kitTheme(this).roles.quietFill);
  painter.drawRoundedRect(rect(), 12, 12);
}
