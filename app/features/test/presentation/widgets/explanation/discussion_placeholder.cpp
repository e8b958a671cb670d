/*
 * Lays out a close button, a title and a fixed message from top to bottom. The id and type are
 * only stored for the accessors; the visible text does not depend on them.
 */
#include "features/test/presentation/widgets/explanation/discussion_placeholder.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/overlay/overlay_host.h"

DiscussionPlaceholder::DiscussionPlaceholder(QString id, QString type, QWidget* parent)
    : QWidget(parent), id_(std::move(id)), type_(std::move(type)) {
  setObjectName(QStringLiteral("discussionPlaceholder"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 20, 16, 16);
  column->setSpacing(16);
  // The host is looked up at the click and not during construction, so the widget has to be inside
  // an OverlayHost only by then.
  auto* close = new Close([this] { OverlayHost::of(this)->close(this); }, this);
  column->addWidget(close, 0, Qt::AlignLeft);
  auto* title = new QLabel(QStringLiteral("Discussion"), this);
  title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
  column->addWidget(title);
  auto* message = new QLabel(kMessage, this);
  message->setObjectName(QStringLiteral("discussionPlaceholderMessage"));
  message->setWordWrap(true);
  column->addWidget(message);
  column->addStretch(1);
}
