#include "features/comment/presentation/widgets/numbered_page_bar.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <algorithm>

#include "core/common/widgets/furniture/kit_theme.h"

NumberedPageBar::NumberedPageBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("numberedPageBar"));
  setAttribute(Qt::WA_StyledBackground);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(8, 4, 8, 4);
  row_->setSpacing(4);
  rebuild();
}

void NumberedPageBar::setPages(int lastPage, int currentPage) {
  lastPage = std::max(1, lastPage);
  currentPage = std::clamp(currentPage, 1, lastPage);
  if (lastPage == lastPage_ && currentPage == currentPage_) return;
  lastPage_ = lastPage;
  currentPage_ = currentPage;
  rebuild();
}

QList<int> NumberedPageBar::shownNumbers() const {
  const int first = std::max(1, std::min(currentPage_ - 2, lastPage_ - 4));
  QList<int> numbers;
  for (int page = first; page <= std::min(lastPage_, first + 4); ++page) numbers.append(page);
  return numbers;
}

QToolButton* NumberedPageBar::numberButton(int page) const {
  return findChild<QToolButton*>(QStringLiteral("page%1").arg(page));
}

void NumberedPageBar::rebuild() {
  while (QLayoutItem* item = row_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const ThemeData& theme = kitTheme(this);
  setStyleSheet(
      QStringLiteral(
          "#numberedPageBar { background: %1; border: 1px solid %2; border-radius: 8px; }"
          "QToolButton { padding: 2px 8px; border-radius: 4px; color: %3; font-size: 15px; font-weight: 700; }"
          "QToolButton:checked { background: %4; color: %5; }")
          .arg(theme.card().name(), theme.divider().name(), theme.onSurface().name(), theme.primary().name(),
               theme.colorScheme.onPrimary.name()));
  auto add = [this](const QString& label, const QString& name, int page, bool enabled, bool current = false) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(label);
    button->setCheckable(current);
    button->setChecked(current);
    button->setEnabled(enabled);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, page] { emit pageChosen(page); });
    row_->addWidget(button);
    // Shown now rather than on the layout's later turn, so that the bar's size counts it at once.
    button->show();
  };
  add(QStringLiteral("«"), QStringLiteral("firstPage"), 1, currentPage_ > 1);
  add(QStringLiteral("‹"), QStringLiteral("previousPage"), currentPage_ - 1, currentPage_ > 1);
  for (int page : shownNumbers())
    add(QString::number(page), QStringLiteral("page%1").arg(page), page, true, page == currentPage_);
  add(QStringLiteral("›"), QStringLiteral("nextPage"), currentPage_ + 1, currentPage_ < lastPage_);
  add(QStringLiteral("»"), QStringLiteral("lastPage"), lastPage_, currentPage_ < lastPage_);
  adjustSize();
}
