/*
 * Builds the spinner, the text and the retry button once, then setMode() shows those that fit the
 * list's state and hides the others. A press on the button only emits retryRequested(); the mode
 * stays until the owner sets another.
 */
#include "core/common/widgets/lists/list_foot_row.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/utils/text_styles.h"

ListFootRow::ListFootRow(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ListFootRow"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);
  spinner_ = new Loader(this);
  column->addWidget(spinner_, 0, Qt::AlignHCenter);
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("footText"));
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(true);
  label_->setFont(textSm(this).font);
  column->addWidget(label_);
  retry_ = new KitButton(kRetryText, KitButton::Kind::secondary, 34, this);
  retry_->setObjectName(QStringLiteral("footRetryButton"));
  column->addWidget(retry_, 0, Qt::AlignHCenter);
  connect(retry_, &KitButton::clicked, this, &ListFootRow::retryRequested);
  // Last, since it needs all three children and the layout; it also hides them and removes the
  // margins set above.
  setMode(Mode::none);
}

void ListFootRow::setMode(Mode mode, const QString& message) {
  mode_ = mode;
  spinner_->setVisible(mode == Mode::loading);
  // `message` counts in the failed mode only; in the loading and none modes the text is emptied,
  // so text() returns no stale failure.
  label_->setText(mode == Mode::end ? kEndText : mode == Mode::failed ? message : QString());
  label_->setVisible(mode == Mode::end || mode == Mode::failed);
  retry_->setVisible(mode == Mode::failed);
  // The none state takes no room at the list's foot.
  layout()->setContentsMargins(mode == Mode::none ? QMargins() : QMargins(12, 12, 12, 12));
  updateGeometry();
}

QString ListFootRow::text() const { return label_->text(); }
