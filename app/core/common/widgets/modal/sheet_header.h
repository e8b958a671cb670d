#pragma once

#include <QString>
#include <functional>

class QVBoxLayout;
class QWidget;

// The top of the small titled sheets: a column with the title and a close button, then a
// divider. Returns the column for the sheet's own content.
QVBoxLayout* addSheetHeader(QWidget* sheet, const QString& title, std::function<void()> onClose,
                            const QWidget* themeSource);
