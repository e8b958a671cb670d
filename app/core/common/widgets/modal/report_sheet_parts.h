#pragma once

#include <QComboBox>
#include <QString>
#include <functional>

class QLabel;
class QVBoxLayout;
class QWidget;

// What the report sheets (a comment's, a question's) share: the category choice with its prompt,
// and the close button's row over the heading.

// A report's category choice: "Select Category" (value 0, listed but not choosable) over the
// categories the sheet adds; closed on 0 it reads "Select Category ".
class ReportCategoryChoice : public QComboBox {
  Q_OBJECT

 public:
  static inline const QString kPrompt = QStringLiteral("Select Category");

  int value() const;
  // What the closed field shows.
  QString shownText() const;

 protected:
  // The sheet adds its categories, then shows the prompt.
  explicit ReportCategoryChoice(QWidget* parent);

  void paintEvent(QPaintEvent* event) override;
};

struct ReportSheetHeading {
  QLabel* title = nullptr;
  QLabel* subtitle = nullptr;
};

// Adds to `column` the row with the close button (`closeTop` above it), then `title` over
// `subtitle` with `headingPad` above and below them; the sheet styles the two labels. The widgets
// hang below `owner`.
ReportSheetHeading addReportSheetHeading(QVBoxLayout* column, QWidget* owner, std::function<void()> onClose,
                                         const QString& title, const QString& subtitle, int closeTop, int headingPad);
