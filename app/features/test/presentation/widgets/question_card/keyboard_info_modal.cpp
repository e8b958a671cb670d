/*
 * Lays out the exam page's keyboard guide as fixed text: the code here describes the keys but
 * handles none of them. The constructor stacks the close button, heading, introduction and an HTML
 * browser filled once from guideHtml. Closing is left to the callback given by the owner, and
 * sizeHint ties the sheet's height to the window rather than to the length of the guide.
 */
#include "features/test/presentation/widgets/question_card/keyboard_info_modal.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/round_icon_button.h"

namespace {

// The text promises what each key does, so a change to the exam page's key handling has to be
// matched here by hand.
QString guideHtml() {
  QString html = QStringLiteral("<h3>Key Actions</h3>");
  for (const char letter : {'A', 'B', 'C', 'D', 'E'}) {
    // One arg call replaces every "%1" in the paragraph, so the letter is passed once: for 'B' all
    // three places read B.
    html += QStringLiteral(
                "<p><b>Press '%1' to select option %1:</b> the answer %1 is registered for the question "
                "on screen at once.</p>")
                .arg(QChar(letter));
  }
  html += QStringLiteral(
      "<h3>Navigation Keys</h3>"
      "<p><b>Press 'N' for Next Question:</b> moves on to the next question, or to the first question of the next "
      "subject.</p>"
      "<p><b>Press 'P' for Previous Question:</b> goes back to the previous question.</p>"
      "<h3>Review Your Answers</h3>"
      "<p><b>Press 'S' to Submit Your Exam:</b> opens the submit sheet with the number of questions you have "
      "attempted; there, press 'Y' to submit or 'R' to return to the test.</p>"
      "<h3>Additional Information</h3>"
      "<p>Each key press registers your answer at once, and N, P and S take you through the exam and submit it. "
      "The time left keeps running while you read this guide.</p>");
  return html;
}

}  // namespace

KeyboardInfoModal::KeyboardInfoModal(std::function<void()> onClose, QWidget* parent)
    : SheetSurface(true, parent), onClose_(std::move(onClose)) {
  setObjectName(QStringLiteral("keyboardInfoModal"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(32, 20, 32, 24);
  column->setSpacing(12);
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  auto* close = new RoundIconButton(KitGlyph::cross, 36, this);
  close->setObjectName(QStringLiteral("keyboardInfoClose"));
  connect(close, &QPushButton::clicked, this, [this] {
    // The sheet does not hide or delete itself here; with an empty callback the button does
    // nothing.
    if (onClose_) onClose_();
  });
  top->addWidget(close);
  column->addLayout(top);
  auto* heading = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("Welcome to the Exam Navigation Guide! "), this);
  title->setObjectName(QStringLiteral("keyboardInfoTitle"));
  title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700;"));
  heading->addWidget(title);
  heading->addWidget(kitGlyphLabel(KitGlyph::keyboard, 26, kitTheme(this).textColor, this));
  heading->addStretch(1);
  column->addLayout(heading);
  auto* intro = new QLabel(QStringLiteral("This guide explains how you can use your keyboard to navigate through the "
                                          "exam and submit your answers. Here's a breakdown of each key action:"),
                           this);
  intro->setObjectName(QStringLiteral("keyboardInfoIntro"));
  intro->setWordWrap(true);
  column->addWidget(intro);
  guide_ = new QTextBrowser(this);
  guide_->setObjectName(QStringLiteral("keyboardInfoGuide"));
  // Keeps the browser from following a link and replacing the guide with another document.
  guide_->setOpenLinks(false);
  guide_->setFrameShape(QFrame::NoFrame);
  guide_->setHtml(guideHtml());
  // The only item in the column with a stretch factor, so the guide takes the height left over by
  // the rows above and scrolls when its text is longer.
  column->addWidget(guide_, 1);
}

QSize KeyboardInfoModal::sizeHint() const {
  // 90 % of the window the sheet covers.
  const QWidget* top = window();
  // A sheet with no parent is its own window, and measuring itself would make the hint depend on
  // its current size. It then uses the screen's available height, or 800 when there is no screen.
  const int height = top && top != this ? top->height() : (screen() ? screen()->availableGeometry().height() : 800);
  // Multiplies before dividing, as 9 / 10 alone is 0 in whole numbers: a height of 755 gives 6795
  // / 10 = 679.
  return {QWidget::sizeHint().width(), height * 9 / 10};
}
