/*
 * Free functions that each build one piece of a comment card under the parent they are given and
 * leave its placing to the caller. Picture and avatar addresses pass through serviceImageUrl,
 * which decides whether a picture is loaded; a refused avatar becomes a placeholder, a refused
 * comment picture yields no widget. Two private event filters do the live work: one turns a mouse
 * release into an action, the other keeps a body's height in step with its width. Each is a child
 * of the widget it watches and is destroyed with it. body and readMore belong together and must be
 * given the same HTML, so that both come to the same result about the cut.
 */
#include "features/comment/presentation/widgets/comment_card_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/apis/service_address.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/modal/hero_photo_view_route_wrapper.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/utils/member_text.h"
#include "features/comment/presentation/widgets/comment_link_handler.h"

namespace comment_parts {

// The three icons share a 24 by 24 view box, so they scale alike, and their paths name no colour.
// Single quotes around the attributes save escaping inside the C++ literals.
const QByteArray kLikeIcon = QByteArrayLiteral(
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'><path d='M2 21h4V9H2v12zM22 10a2 2 0 0 0-2-2h-6.3"
    "l1-4.6v-.3a1.5 1.5 0 0 0-.5-1L13.1 1 6.6 7.6A2 2 0 0 0 6 9v10a2 2 0 0 0 2 2h9a2 2 0 0 0 1.8-1.2l3-7.1c.1-.2.2-.5"
    ".2-.7v-2z'/></svg>");
const QByteArray kDislikeIcon = QByteArrayLiteral(
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'><path d='M22 3h-4v12h4V3zM2 14a2 2 0 0 0 2 2h6.3l-1"
    " 4.6v.3c0 .4.2.8.5 1l1.1 1.1 6.5-6.6A2 2 0 0 0 18 15V5a2 2 0 0 0-2-2H7a2 2 0 0 0-1.8 1.2l-3 7.1c-.1.2-.2.5-.2"
    ".7v2z'/></svg>");
const QByteArray kRepliesIcon = QByteArrayLiteral(
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'><path d='M21 4H3a1 1 0 0 0-1 1v11a1 1 0 0 0 1 1h4v4l5"
    "-4h9a1 1 0 0 0 1-1V5a1 1 0 0 0-1-1z'/></svg>");
// Used by body() below and by the comment card alike, so a change here shows in both.
const QString kBodyRules = QStringLiteral("span { font-size: large; } img { width: 18px; height: 18px; }");

namespace {

class ClickFilter : public QObject {
 public:
  ClickFilter(QWidget* widget, std::function<void()> action) : QObject(widget), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return QObject::eventFilter(watched, event);
    // Calling an empty std::function would throw, so it is skipped; the release is consumed all
    // the same.
    if (action_) action_();
    return true;
  }

 private:
  std::function<void()> action_;
};

// Keeps a body as tall as its text at the width the layout gives it.
class FitFilter : public QObject {
 public:
  explicit FitFilter(HtmlData* body) : QObject(body), body_(body) {}

  // Sets the wrap width before reading the height, which depends on it. The lower bound of 40
  // keeps a body that has hardly any width yet from wrapping into a very tall column: a width of 0
  // is laid out as 40, one of 466 as 466.
  void fit() {
    const int width = std::max(40, body_->width());
    body_->document()->setTextWidth(width);
    // The new height causes another resize event, but the same width gives the same height again,
    // so the second fit changes nothing and the chain ends.
    body_->setFixedHeight(static_cast<int>(body_->document()->size().height()) + 4);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The widget already has its new size when this event arrives. The event is passed on
    // afterwards, because the body still needs it for its own layout.
    if (event->type() == QEvent::Resize) fit();
    return QObject::eventFilter(watched, event);
  }

 private:
  HtmlData* body_;
};

}  // namespace

// The widget owns the filter. Qt asks the filter installed last first, and ClickFilter consumes
// the release, so a second call on the same widget puts its action in place of the earlier one.
void onClick(QWidget* widget, std::function<void()> action) {
  widget->setCursor(Qt::PointingHandCursor);
  widget->installEventFilter(new ClickFilter(widget, std::move(action)));
}

std::optional<QUrl> serviceImageUrl(const QString& imageUrl) {
  const QUrl url(imageUrl);
  // An empty or relative address has no scheme and is turned down here, before the host is looked
  // at.
  const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
  if (web && ServiceAddress::isServiceUrl(url)) return url;
  return std::nullopt;
}

QUrl avatarUrl(const QString& imageUrl) {
  return serviceImageUrl(imageUrl).value_or(NetworkImage::storageUrl(QStringLiteral("members"), QString()));
}

// A null `createdAt` selects the compact form: no date, the avatar centred beside the name, and
// the name in 12 pixel type instead of semi-bold.
QWidget* authorArea(const QString& imageUrl, const QString& displayName, const QString* createdAt, int avatarSize,
                    QWidget* parent) {
  const ThemeData& theme = kitTheme(parent);
  auto* area = new QWidget(parent);
  area->setObjectName(QStringLiteral("commentAuthor"));
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(0, 0, 0, 0);
  auto* avatar = new NetworkImage(area);
  avatar->setFixedSize(avatarSize, avatarSize);
  avatar->setFit(NetworkImage::Fit::cover);
  // Half the side gives a circle: 40 gives 20.
  avatar->setCornerRadius(avatarSize / 2);
  avatar->setUrl(avatarUrl(imageUrl));
  row->addWidget(avatar, 0, createdAt ? Qt::AlignTop : Qt::AlignVCenter);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  // At most two lines, elided, the whole name (to the kit's bound) in its tooltip.
  auto* name = new ClampedLabel(isolatedName(displayName), 2, area);
  name->setObjectName(QStringLiteral("commentAuthorName"));
  name->setStyleSheet(createdAt ? QStringLiteral("font-weight: 600;") : QStringLiteral("font-size: 12px;"));
  names->addWidget(name);
  if (createdAt) {
    // One line of the service's date text, elided, whole (to the kit's bound) in its tooltip.
    auto* date = new ClampedLabel(*createdAt, 1, area);
    date->setObjectName(QStringLiteral("commentDate"));
    date->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(theme.roles.mutedText.name()));
    names->addWidget(date);
  }
  row->addLayout(names, 1);
  return area;
}

HtmlData* body(const QString& html, QWidget* parent) {
  auto* text = new HtmlData(cutLongHtml(html).shown, parent, kBodyRules);
  text->setObjectName(QStringLiteral("commentBody"));
  // The hook is stored in the very widget it refers to. The guarded pointer turns null once that
  // widget is gone, and the hook then returns false without calling the handler.
  QPointer<HtmlData> guarded(text);
  text->setLinkHook([guarded](const QUrl& link) { return guarded && handleCommentLink(guarded, link); });
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text->setStyleSheet(
      QStringLiteral("QTextBrowser#commentBody { border: none; padding: 0px; background: transparent; }"));
  auto* fitter = new FitFilter(text);
  text->installEventFilter(fitter);
  // A loaded picture can change the text's height without any resize, which the filter alone would
  // miss. With the fitter as context, the connection ends when it is destroyed.
  QObject::connect(text, &HtmlData::pictureLoaded, fitter, [fitter] { fitter->fit(); });
  fitter->fit();
  return text;
}

ReadMore* readMore(const QString& html, HtmlData* body, QWidget* parent) {
  // Callers have to allow for null, the usual result for a short comment.
  if (!cutLongHtml(html).cut) return nullptr;
  // The whole text is made when the member opens it, not with every card.
  return new ReadMore([html] { return htmlAsPlainText(html); }, body, parent);
}

// Check the result before adding it to a layout, since a refused address gives null.
QWidget* picture(const comments::CommentImage& image, QWidget* parent) {
  const std::optional<QUrl> url = serviceImageUrl(image.url);
  if (!url) return nullptr;
  auto* shown = new NetworkImage(parent);
  shown->setObjectName(QStringLiteral("commentPicture"));
  shown->setFixedHeight(112);
  shown->setFit(NetworkImage::Fit::cover);
  shown->setCornerRadius(8);
  shown->setUrl(*url);
  // The bare pointer is enough: the action lives in a filter that is a child of this picture and
  // goes with it.
  onClick(shown, [shown] {
    if (OverlayHost* host = OverlayHost::of(shown))
      host->showFullWindow(new HeroPhotoViewRouteWrapper(shown->url(), QStringLiteral("photo_hero")));
  });
  return shown;
}

// Comes with no click handler; the caller connects clicked itself.
QToolButton* moreButton(QWidget* parent) {
  auto* more = new QToolButton(parent);
  more->setObjectName(QStringLiteral("commentMore"));
  more->setText(QStringLiteral("⋮"));
  more->setToolTip(QStringLiteral("more"));
  more->setAutoRaise(true);
  return more;
}

}  // namespace comment_parts
