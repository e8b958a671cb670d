/*
 * Shows one group as a card and reports two wishes of the member: opening the group, through the
 * tapped signal, and deleting it, through the callback given at construction. The review status
 * decides the card's shape, since the bin and its spinner are created only for a turned-down group
 * and their pointers stay null otherwise. A press on the bin leads to confirmDelete, which passes
 * the callback to a confirmation and deletes nothing itself. Status wording and colour come from
 * two static helpers that need no card.
 */
#include "features/my_account/presentation/widgets/group_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/modal/kit_artwork.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/utils/text_styles.h"
#include "core/utils/text_utils.h"
#include "features/my_account/presentation/widgets/account_list_parts.h"

// `isDeleting` shows only on a card that has a bin; for another status it is stored and returned
// by isDeleting() but changes nothing on screen. The class has no setter for it or for the status.
GroupList::GroupList(QString title, qint64 membersCount, QString reviewStatus, QString image, QString createdText,
                     std::function<void()> onDelete, bool isDeleting, QWidget* parent)
    : QWidget(parent), reviewStatus_(std::move(reviewStatus)), onDelete_(std::move(onDelete)), isDeleting_(isDeleting) {
  setObjectName(QStringLiteral("GroupList"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(8);

  picture_ = new NetworkImage(this);
  picture_->setObjectName(QStringLiteral("GroupListPicture"));
  // The side is twice the radius, 40 pixels for a radius of 20, which makes the picture a full
  // circle.
  picture_->setFixedSize(2 * kPictureRadius, 2 * kPictureRadius);
  picture_->setCornerRadius(kPictureRadius);
  picture_->setStoragePath(QStringLiteral("groups"), image);
  row->addWidget(picture_, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  auto* titleLabel = new QLabel(cutShortText(title), this);
  titleLabel->setObjectName(QStringLiteral("GroupListTitle"));
  // A label left to detect the format itself would render a title that looks like HTML as markup;
  // plain text shows it as typed.
  titleLabel->setTextFormat(Qt::PlainText);
  titleLabel->setWordWrap(true);
  column->addWidget(titleLabel);
  column->addSpacing(8);
  auto* members = new QLabel(QString::number(membersCount) + QStringLiteral(" members"), this);
  members->setObjectName(QStringLiteral("GroupListMembers"));
  members->setFont(textSm(this).font);
  column->addWidget(members);
  column->addSpacing(2);
  auto* created = new QLabel(QStringLiteral("Created: ") + createdText, this);
  created->setObjectName(QStringLiteral("GroupListCreated"));
  created->setFont(textSm(this).font);
  column->addWidget(created);
  column->addSpacing(2);

  auto* statusRow = new QHBoxLayout;
  statusRow->setContentsMargins(0, 0, 0, 0);
  status_ = new QLabel(QStringLiteral("Review Status: ") + statusText(reviewStatus_), this);
  status_->setObjectName(QStringLiteral("GroupListStatus"));
  status_->setFont(textBoldSm(this, 600).font);
  statusRow->addWidget(status_, 1);
  // Only the exact word the service uses for a turned-down group may be deleted by its owner.
  if (reviewStatus_ == QStringLiteral("disapproved")) {
    delete_ = new QToolButton(this);
    delete_->setObjectName(QStringLiteral("GroupListDelete"));
    delete_->setToolTip(QStringLiteral("Delete"));
    delete_->setAutoRaise(true);
    delete_->setFixedSize(28, 28);
    delete_->setIconSize({18, 18});
    delete_->setIcon(QIcon(renderSvg(binSvg(), {18, 18})));
    delete_->setCursor(Qt::PointingHandCursor);
    connect(delete_, &QToolButton::clicked, this, [this] { confirmDelete(); });
    statusRow->addWidget(delete_, 0, Qt::AlignVCenter);
    spinner_ = new ProgressRing(this);
    spinner_->setObjectName(QStringLiteral("GroupListDeleting"));
    spinner_->setFixedSize(12, 12);
    statusRow->addWidget(spinner_, 0, Qt::AlignVCenter);
    // These two lines use opposite conditions, so the card starts with exactly one of the two
    // visible. A hidden widget takes no room in the layout, so the other one stands in its place.
    delete_->setVisible(!isDeleting_);
    spinner_->setVisible(isDeleting_);
  }
  column->addLayout(statusRow);
  row->addLayout(column, 1);

  // The title, member and creation labels are not fields, so the closure captures their pointers.
  // They are children of the card and live as long as it does.
  kitFollowLook(this, [this, titleLabel, members, created] {
    const ThemeData& theme = kitTheme(this);
    titleLabel->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.roles.titleInk)));
    members->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.roles.mutedText)));
    created->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.roles.noteText)));
    // The status's hue, deepened or lightened where the card would swallow it.
    status_->setStyleSheet(
        QStringLiteral("color:%1;").arg(kitCss(kitReadableOn(statusColor(reviewStatus_, theme), theme.cardColor))));
    // Null unless the group is turned down, so the check is needed for the other statuses.
    if (spinner_) spinner_->setColor(theme.roles.deepRed);
    update();
  });
}

// Case is ignored here, unlike in the constructor's test for the bin: "Disapproved" gets the
// delete colour but no bin, while "disapproved" gets both. An empty or unknown status falls
// through to the muted ink.
QColor GroupList::statusColor(const QString& reviewStatus, const ThemeData& theme) {
  const QString status = reviewStatus.toLower();
  if (status == QStringLiteral("approved")) return theme.roles.statusActive;
  if (status == QStringLiteral("disapproved")) return theme.roles.actionDelete;
  if (status == QStringLiteral("pending")) return theme.roles.statusInactive;
  return theme.roles.mutedText;
}

// Only the wording changes; the raw status stays in reviewStatus_, where the colour and the bin
// are decided from it.
QString GroupList::statusText(const QString& reviewStatus) {
  // An empty status would leave "Review Status: " hanging; the dashes say "not told".
  return reviewStatus.isEmpty() ? QStringLiteral("--") : StringExtension::capitalize(reviewStatus);
}

void GroupList::confirmDelete() {
  // The card may be rebuilt while the sheet is open; the deletion belongs to the page.
  confirmAccountDelete(this, kConfirmMessage, QStringLiteral("deleteGroupConfirm"), onDelete_);
}

// The card's background is painted here and the child widgets are drawn on top of it afterwards.
void GroupList::paintEvent(QPaintEvent*) { paintAccountCard(this); }

// Plain labels ignore mouse events, so a release on the title or the counts travels up to the card
// and counts as a tap. A release outside the card, after dragging away, does not.
void GroupList::mouseReleaseEvent(QMouseEvent* event) {
  // The bin takes its own taps; anywhere else on the card opens the group.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    // Accepting stops the release here, so a parent widget does not handle the same tap again.
    event->accept();
    emit tapped();
    return;
  }
  // The base handler ignores the event, which lets other buttons' releases reach the parent.
  QWidget::mouseReleaseEvent(event);
}
