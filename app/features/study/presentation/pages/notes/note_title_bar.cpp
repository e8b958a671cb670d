/*
 * Builds a bar with a back button, a title and a contents button. A centred title gets a fixed
 * width and is cut again on each resize and show, while a title that is not centred wraps and
 * takes the free width. The title kept in title_ is the source for each cut, so a bar that widens
 * shows more text again.
 */
#include "features/study/presentation/pages/notes/note_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/utils/member_text.h"
#include "core/utils/text_styles.h"
#include "features/study/presentation/pages/notes/topic_tiles.h"

namespace {
// The note page's title box takes this share of the window's width.
constexpr qreal kTitleShare = 0.6;
}  // namespace

NoteTitleBar::NoteTitleBar(QString title, bool centred, QWidget* parent)
    : QWidget(parent), title_(cutShortText(title)), centred_(centred) {
  setObjectName(QStringLiteral("NoteTitleBar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(24, 12, 24, 12);
  row->setSpacing(12);
  row->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this));
  label_ = new QLabel(title_, this);
  label_->setObjectName(QStringLiteral("pageTitle"));
  label_->setFont(textBoldLg(this).font);
  // A note's title comes from the service: shown as written.
  label_->setTextFormat(Qt::PlainText);
  label_->setToolTip(plainToolTip(title_));
  if (centred_) {
    label_->setAlignment(Qt::AlignCenter);
    row->addStretch(1);
    row->addWidget(label_);
    row->addStretch(1);
  } else {
    label_->setWordWrap(true);
    row->addWidget(label_, 1);
  }
  menu_ = new TopicMenuButton(this);
  row->addWidget(menu_);
}

// With bar and window 1200 wide the share is 720 and the room 1200 - 48 - 24 - 72 = 1056, so the
// box is 720. At 300 the share is 180 but the room is 156, which wins. A bar too narrow to leave
// any room falls back to the share.
int NoteTitleBar::titleWidth() const {
  const QWidget* top = window();
  const int share = qRound((top ? top->width() : width()) * kTitleShare);
  // In a narrow frame the box never pushes the buttons out of the bar.
  const int room = width() - 2 * 24 - 2 * 12 - 2 * 36;
  return room > 0 ? qMin(share, room) : share;
}

void NoteTitleBar::elide() {
  if (!centred_) return;
  const int box = titleWidth();
  label_->setFixedWidth(box);
  // Cut from title_, not from the label, whose text may already be shortened.
  label_->setText(label_->fontMetrics().elidedText(title_, Qt::ElideRight, box));
}

void NoteTitleBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  elide();
}

void NoteTitleBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  elide();
}
