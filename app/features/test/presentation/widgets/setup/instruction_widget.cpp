/*
 * Shows a heading with a document glyph and, below it, a fixed list of instructions. The texts
 * come from lines(), and the constructor turns each entry into a label, so a change to the list
 * changes the page without touching the layout code.
 */
#include "features/test/presentation/widgets/setup/instruction_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"

// The list is built on the first call and kept for the rest of the program, so the returned
// reference stays valid. Neighbouring literals inside one QStringLiteral join into a single entry;
// only the commas between the macros separate entries.
const QStringList& InstructionWidget::lines() {
  static const QStringList list{
      QStringLiteral("Questions will appear one at a time."),
      QStringLiteral("You're free to move to any subject of your choice using the subject navigation at the top of "
                     "your exam environment."),
      QStringLiteral("After answering a question, click 'Next' to proceed to the next one."),
      QStringLiteral("When you finish all the questions, click 'Submit'"),
      QStringLiteral("If you wish to exit before completing the test, click \u201CQuit\u201D to exit the test "
                     "environment and forfeit your exam progress."),
      QStringLiteral("At the bottom of your screen, a question navigation has been provided for you to quickly jump "
                     "to any question of interest, especially the ones that are yet to be answered."),
      QStringLiteral("A simple calculator has also been provided at the top of your screen so feel free to use it as "
                     "applicable."),
      QStringLiteral("Keep an eye on your countdown time. If you run out of time, your answers will be automatically "
                     "submitted, and your performance summary will be displayed."),
  };
  return list;
}

InstructionWidget::InstructionWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("instructionWidget"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* heading = new QHBoxLayout;
  heading->addWidget(kitGlyphLabel(KitGlyph::document, 18, kitTheme(this).primary(), this));
  auto* title = new QLabel(QStringLiteral("CBT Exam Instructions"), this);
  title->setObjectName(QStringLiteral("instructionTitle"));
  title->setStyleSheet(QStringLiteral("font-size:16px;font-weight:600;"));
  // The title takes the remaining width, which keeps the glyph at the left edge.
  heading->addWidget(title, 1);
  column->addLayout(heading);
  for (const QString& line : lines()) {
    auto* label = new QLabel(line, this);
    // All the instruction labels share this object name, so a search by name has to use
    // findChildren to get the whole set.
    label->setObjectName(QStringLiteral("instructionLine"));
    // Without wrapping, the longest sentence would set the minimum width of the whole widget.
    label->setWordWrap(true);
    column->addWidget(label);
  }
}
