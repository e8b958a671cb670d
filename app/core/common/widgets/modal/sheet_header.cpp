/*
 * Installs a column layout on the sheet, fills its top with a title row and a one-pixel line, and
 * hands the column back so that callers append their content below.
 */
#include "core/common/widgets/modal/sheet_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/kit_theme.h"

QVBoxLayout* addSheetHeader(QWidget* sheet, const QString& title, std::function<void()> onClose,
                            const QWidget* themeSource) {
  // The constructor installs the column as the sheet's layout, so the sheet must not have one yet.
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(0, 16, 0, 16);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(16, 0, 16, 0);
  auto* label = new QLabel(title, sheet);
  label->setObjectName(QStringLiteral("title"));
  label->setFont(kitTheme(themeSource).bodyLarge().font);
  // The stretch gives the title all spare width.
  header->addWidget(label, 1);
  header->addWidget(new Close(std::move(onClose), sheet));
  column->addLayout(header);
  auto* divider = new QWidget(sheet);
  divider->setFixedHeight(1);
  divider->setAttribute(Qt::WA_StyledBackground);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(kitCss(kitTheme(themeSource).divider())));
  column->addWidget(divider);
  return column;
}
