/*
 * Provides the pieces report sheets are put together from: a combo box that starts on a prompt,
 * and a heading with a close button. The number stored with each entry decides what counts as
 * chosen, with 0 standing for the prompt, so the categories a sheet adds need other values.
 */
#include "core/common/widgets/modal/report_sheet_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/close.h"

ReportCategoryChoice::ReportCategoryChoice(QWidget* parent) : QComboBox(parent) {
  addItem(kPrompt, 0);
  // The prompt stays in the list but cannot be picked.
  if (auto* items = qobject_cast<QStandardItemModel*>(model())) items->item(0)->setEnabled(false);
}

// With no current entry the data is an invalid QVariant, which toInt() turns into 0, so that case
// reads as the prompt too.
int ReportCategoryChoice::value() const { return currentData().toInt(); }

QString ReportCategoryChoice::shownText() const { return value() == 0 ? kPrompt + QLatin1Char(' ') : currentText(); }

// Repeats the combo box's usual two drawing steps, frame and then label, with only the text
// exchanged. The entry in the list keeps its own text.
void ReportCategoryChoice::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText = shownText();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

ReportSheetHeading addReportSheetHeading(QVBoxLayout* column, QWidget* owner, std::function<void()> onClose,
                                         const QString& title, const QString& subtitle, int closeTop, int headingPad) {
  auto* top = new QHBoxLayout;
  top->setContentsMargins(16, closeTop, 16, 0);
  top->addWidget(new Close(std::move(onClose), owner), 0, Qt::AlignLeft);
  column->addLayout(top);

  auto* heading = new QVBoxLayout;
  heading->setContentsMargins(16, headingPad, 16, headingPad);
  heading->setSpacing(4);
  ReportSheetHeading made;
  made.title = new QLabel(title, owner);
  heading->addWidget(made.title);
  made.subtitle = new QLabel(subtitle, owner);
  heading->addWidget(made.subtitle);
  column->addLayout(heading);
  return made;
}
