#include "features/chat/presentation/widgets/chat_bubble.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/modal/hero_photo_view_route_wrapper.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "features/chat/presentation/widgets/chat_links.h"
#include "features/chat/presentation/widgets/chat_status_icon.h"

namespace {

// The bubble's fill with one square top corner: the right one for own messages, else the left.
class BubbleSurface : public QWidget {
 public:
  BubbleSurface(QColor fill, bool mine, QWidget* parent) : QWidget(parent), fill_(fill), mine_(mine) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // As a QRectF the right and bottom edges are the full width and height, not one pixel less as
    // with QRect, so the fill reaches the widget's border.
    const QRectF box = rect();
    const qreal r = 16;
    QPainterPath path;
    // The outline runs clockwise from the top left. In a bubble 200 wide, an own message starts at
    // x = 16 and goes straight to the square corner at 200; a partner's starts at the square
    // corner at 0 and stops at 184, where the curve to (200, 16) begins.
    path.moveTo(box.left() + (mine_ ? r : 0), box.top());
    path.lineTo(box.right() - (mine_ ? 0 : r), box.top());
    if (!mine_) path.quadTo(box.topRight(), box.topRight() + QPointF(0, r));
    path.lineTo(box.right(), box.bottom() - r);
    path.quadTo(box.bottomRight(), box.bottomRight() - QPointF(r, 0));
    path.lineTo(box.left() + r, box.bottom());
    path.quadTo(box.bottomLeft(), box.bottomLeft() - QPointF(0, r));
    // The mirror of the start: an own bubble stops 16 below the top and curves back to its
    // starting point, while a partner's goes right up into the square corner.
    path.lineTo(box.left(), box.top() + (mine_ ? r : 0));
    if (mine_) path.quadTo(box.topLeft(), box.topLeft() + QPointF(r, 0));
    path.closeSubpath();
    painter.fillPath(path, fill_);
  }

 private:
  QColor fill_;
  bool mine_;
};

// The bundled stand-in for a picture that is not stored yet: a grey-blue card with a landscape.
class PendingPicture : public QWidget {
 public:
  explicit PendingPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChatPendingPicture"));
    // The same size as the stored picture in ChatBubble, so the bubble takes equal room whether or
    // not the message is stored.
    setFixedSize(224, 112);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeRoles& roles = kitTheme(this).roles;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(card, roles.photoBoxFill);
    // The landscape is drawn relative to the centre. At 224 by 112 that is (112, 56), so the hills
    // stand on y = 74 from x = 82 to 142 and the higher peak is at (102, 50).
    const QPointF c = QRectF(rect()).center();
    QPainterPath hills;
    hills.moveTo(c + QPointF(-30, 18));
    hills.lineTo(c + QPointF(-10, -6));
    hills.lineTo(c + QPointF(4, 8));
    hills.lineTo(c + QPointF(14, -2));
    hills.lineTo(c + QPointF(30, 18));
    hills.closeSubpath();
    painter.fillPath(hills, roles.neutralGrey);
    painter.setPen(Qt::NoPen);
    painter.setBrush(roles.neutralGrey);
    painter.drawEllipse(c + QPointF(16, -14), 5, 5);
  }
};

NetworkImage* avatar(const QString& address, QWidget* parent) {
  auto* image = new NetworkImage(parent);
  image->setFixedSize(32, 32);
  image->setFit(NetworkImage::Fit::cover);
  // Half of the 32 pixel side, which makes the square picture a circle.
  image->setCornerRadius(16);
  image->setUrl(QUrl(address));
  return image;
}

}  // namespace

bool isMine(const Message& message, qint64 memberId) { return message.senderUserId == memberId; }

ChatBubble::ChatBubble(Message message, bool mine, bool sending, bool isFirst, QString friendImage, QString myImage,
                       qint64 friendId, QWidget* parent)
    : QWidget(parent), message_(std::move(message)), isMine_(mine), friendId_(friendId) {
  setObjectName(QStringLiteral("ChatBubble"));
  const ThemeData& theme = kitTheme(this);
  const QColor fill = isMine_ ? theme.primary() : theme.roles.chatPartnerBubble;
  const QColor ink = isMine_ ? theme.roles.onColour : theme.roles.ink;

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 4, 12, 4);
  row->setSpacing(8);
  bubble_ = new BubbleSurface(fill, isMine_, this);
  bubble_->setObjectName(QStringLiteral("ChatBubbleSurface"));
  bubble_->setMaximumWidth(520);
  auto* column = new QVBoxLayout(bubble_);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(0);

  text_ = new QLabel(bubble_);
  text_->setObjectName(QStringLiteral("ChatBubbleText"));
  text_->setWordWrap(true);
  // The text is always read as markup, so whatever the member typed must be escaped first;
  // chatLinksHtml does that.
  text_->setTextFormat(Qt::RichText);
  QFont font = text_->font();
  font.setPixelSize(14);
  font.setWeight(QFont::Medium);
  text_->setFont(font);
  // Read once and kept by the tap handler, so a tap is checked against the same host that the scan
  // used.
  const QString host = chatLinkHost();
  const QList<ChatLinkSpan> links = scanChatLinks(message_.message, host);
  // A long message shows its start, links whole, and opens the rest on request; the links shown
  // keep their places in the list, which a tap looks up.
  QList<WholeSpan> whole;
  // These ranges tell longTextCutAt which stretches must not be split.
  for (const ChatLinkSpan& link : links) whole.append({link.start, link.length});
  const qsizetype cutAt = longTextCutAt(message_.message, kLongTextCut, whole);
  const bool cut = cutAt < message_.message.size();
  // Only links that end at or before the cut are drawn, as chatLinksHtml would otherwise be given
  // positions beyond the shortened text. With links ending at 40 and 90 and a cut at 60, just the
  // first is kept, with index 0 in both lists.
  QList<ChatLinkSpan> shownLinks;
  for (const ChatLinkSpan& link : links)
    if (link.start + link.length <= cutAt) shownLinks.append(link);
  const QString shown = cut ? textCutAt(message_.message, cutAt) : message_.message;
  // Blue links; on an own red bubble a light blue, which stays readable.
  const QColor linkInk = isMine_ ? theme.roles.chatLinkOnOwn : theme.roles.chatLink;
  const QString linkColour = linkInk.name();
  // The colour is filled into the opening tag before the message is joined on, so a "%1" typed by
  // a member stays as it is.
  text_->setText(QStringLiteral("<div style=\"line-height:150%; color:%1;\">").arg(ink.name()) +
                 chatLinksHtml(shown, shownLinks, linkColour) + QStringLiteral("</div>"));
  text_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // Keeps the label from opening anchors itself: they hold only an index, and linkActivated has to
  // reach the handler below.
  text_->setOpenExternalLinks(false);
  // Captures the full list by value, since it must outlive the constructor. An anchor that is no
  // number, or lies outside the list, is ignored.
  connect(text_, &QLabel::linkActivated, this, [links, host](const QString& anchor) {
    bool ok = false;
    const int index = anchor.toInt(&ok);
    if (ok && index >= 0 && index < links.size()) openChatLink(links[index].text, host);
  });
  column->addWidget(text_);
  if (cut) {
    // Gets the whole message, not the shortened text that the label shows.
    readMore_ = new ReadMore(message_.message, text_, bubble_);
    readMore_->setColours(linkInk, ink);
    column->addWidget(readMore_);
  }

  // Both conditions must hold, so older messages show no clock while a new one is being sent.
  if (sending && isFirst) {
    column->addSpacing(4);
    clock_ = new ChatStatusIcon(ChatStatus::sending, bubble_);
    clock_->setObjectName(QStringLiteral("ChatBubbleClock"));
    column->addWidget(clock_, 0, isMine_ ? Qt::AlignRight : Qt::AlignLeft);
  }

  if (message_.image && !message_.image->isEmpty()) {
    column->addSpacing(12);
    if (message_.id != 0) {
      picture_ = new NetworkImage(bubble_);
      picture_->setObjectName(QStringLiteral("ChatBubblePicture"));
      picture_->setFixedSize(224, 112);
      picture_->setFit(NetworkImage::Fit::cover);
      picture_->setCornerRadius(8);
      picture_->setStoragePath(QStringLiteral("pm"), *message_.image);
      picture_->setCursor(Qt::PointingHandCursor);
      picture_->installEventFilter(this);
      column->addWidget(picture_);
    } else {
      placeholder_ = new PendingPicture(bubble_);
      column->addWidget(placeholder_);
    }
  }

  bubble_->installEventFilter(this);
  // The label covers most of the bubble and gets the mouse events there first, so it is watched as
  // well as the surface around it.
  text_->installEventFilter(this);
  // The stretch takes the free width on the far side and pushes the bubble to its author's edge,
  // with the avatar outermost and level with the bubble's bottom.
  if (isMine_) {
    row->addStretch(1);
    row->addWidget(bubble_);
    row->addWidget(avatar(myImage, this), 0, Qt::AlignBottom);
  } else {
    row->addWidget(avatar(friendImage, this), 0, Qt::AlignBottom);
    row->addWidget(bubble_);
    row->addStretch(1);
  }
}

void ChatBubble::longPress() {
  // Only one's own messages have actions.
  if (isMine_) emit actionsRequested(message_.id);
}

// Returning true consumes an event, false lets the watched widget handle it. Presses and short
// releases pass through, so that links in the label still work.
bool ChatBubble::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture_ && event->type() == QEvent::MouseButtonRelease) {
    if (OverlayHost* host = OverlayHost::of(this))
      host->showFullWindow(new HeroPhotoViewRouteWrapper(picture_->url(), QStringLiteral("photo_hero")));
    return true;
  }
  if ((watched == bubble_ || watched == text_) && event->type() == QEvent::MouseButtonPress) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) pressedAt_ = QDateTime::currentMSecsSinceEpoch();
  } else if ((watched == bubble_ || watched == text_) && event->type() == QEvent::MouseButtonRelease) {
    // With no left press recorded pressedAt_ is -1 and the hold counts as 0, so releasing another
    // button is no long press. A press at 10000 ms released at 10600 gives 600, which reaches the
    // limit of 500; released at 10200 it gives 200 and stays an ordinary click.
    const qint64 held = pressedAt_ < 0 ? 0 : QDateTime::currentMSecsSinceEpoch() - pressedAt_;
    pressedAt_ = -1;
    if (held >= kLongPressMs) {
      longPress();
      // Consumed so that a long press which ends on a link does not open that link as well.
      return true;
    }
  } else if ((watched == bubble_ || watched == text_) && event->type() == QEvent::ContextMenu) {
    // The desktop's right click stands in for a long press too.
    longPress();
    // Also keeps the label from showing its own context menu.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
