/*
 * Shows one push message as a card with a bell, a title and an HTML body, and registers the
 * router's builders for this page and two others. The builder turns the route's extra data into a
 * PushMessage, which the page keeps for its lifetime. The look callback in the constructor sets
 * the colours and parses the stored body again, and the size the document then reports sets the
 * height of the body view.
 */
#include "features/my_account/presentation/pages/push_notification_page.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/router/app_router.h"
#include "core/utils/all_images.h"
#include "core/utils/text_styles.h"
#include "features/my_account/presentation/pages/activity.h"
#include "features/my_account/presentation/pages/my_test.h"

namespace {

// The round pale disc with the red bell.
class BellDisc : public QWidget {
 public:
  explicit BellDisc(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pushBellDisc"));
    setFixedSize(44, 44);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.roles.brandTint);
    p.drawEllipse(QRectF(rect()));
    // The glyph's 20-pixel box is centred in the 44-pixel disc: (44 - 20) / 2 gives the offset of
    // 12.
    paintKitGlyph(p, KitGlyph::bell, QRectF(12, 12, 20, 20), theme.primary());
  }
};

}  // namespace

QString PushNotificationPage::bodyRules(const QWidget* context) {
  // The muted and heading inks of the look, so the card's text stays readable when dark.
  const ThemeRoles& roles = kitTheme(context).roles;
  // The h1 selector is more specific than the star, so headings take the second colour and the
  // larger size while other text keeps the first rule.
  return QStringLiteral("* { color: %1; font-size: 12px; } h1 { color: %2; font-size: 18px; }")
      .arg(roles.mutedText.name(), roles.strongText.name());
}

PushNotificationPage::PushNotificationPage(PushMessage message, QWidget* parent)
    : QWidget(parent), message_(std::move(message)) {
  setObjectName(QStringLiteral("PushNotificationPage"));
  // A resource that cannot be loaded leaves a null pixmap, which paintEvent checks for.
  background_ = QPixmap(QStringLiteral(":/") + AllImages::instance().screenBg2);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 16, 24, 24);
  column->setSpacing(0);
  auto* back = new BackWidget(std::nullopt, std::nullopt, std::nullopt, this);
  back->setObjectName(QStringLiteral("pushBack"));
  column->addWidget(back, 0, Qt::AlignLeft);
  column->addSpacing(24);
  auto* heading = new QLabel(QStringLiteral("Notification"), this);
  heading->setObjectName(QStringLiteral("pushHeading"));
  QFont headingFont = textBoldLg(this).font;
  headingFont.setWeight(QFont::DemiBold);
  heading->setFont(headingFont);
  column->addWidget(heading);
  column->addSpacing(24);

  auto* card = new QFrame(this);
  card->setObjectName(QStringLiteral("pushCard"));
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(8);
  row->addWidget(new BellDisc(card), 0, Qt::AlignTop);
  auto* text = new QVBoxLayout;
  text->setContentsMargins(0, 0, 0, 0);
  text->setSpacing(4);
  title_ = new QLabel(cutShortText(message_.title), card);
  title_->setObjectName(QStringLiteral("pushTitle"));
  // Unlike the body, the title is shown literally, so markup in it appears as typed.
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  title_->setFont(textBoldMd(this).font);
  text->addWidget(title_);
  body_ = new HtmlData(message_.body.value_or(QString()), card, bodyRules(this));
  body_->setObjectName(QStringLiteral("pushBody"));
  // The view is given the full height of its document, so a scroll bar would have nothing to
  // scroll.
  body_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Removes the document's default inner margin, so the body's text starts flush with the title
  // above it.
  body_->document()->setDocumentMargin(0);
  body_->viewport()->setAutoFillBackground(false);
  body_->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
  // A starting height until the document reports its size. The handler rounds up, so 35.2 becomes
  // 36 and the last line is not cut, and it keeps at least 1 for an empty body. It has to be
  // connected before the look callback sets the HTML, so that this change of size is caught.
  body_->setFixedHeight(1);
  // The card grows with the body instead of scrolling inside it.
  connect(body_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, body_,
          [view = body_](const QSizeF& size) { view->setFixedHeight(qMax(1, qCeil(size.height()))); });
  text->addWidget(body_);
  row->addLayout(text, 1);
  column->addWidget(card);
  column->addStretch(1);

  kitFollowLook(this, [this, heading, card] {
    const ThemeData& theme = kitTheme(this);
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(theme.roles.titleInk)));
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(theme.roles.titleInk)));
    // The selector names the card because a bare rule would also reach the labels inside it, which
    // are QFrames too.
    card->setStyleSheet(QStringLiteral("QFrame#pushCard { %1 }").arg(roundBorder(brightnessOf(this)).styleSheet()));
    // Must precede setHtml: a document applies its default style sheet while it parses, so text
    // already set keeps the old colours. This is why the body is set again from message_ instead
    // of just changing the rules.
    body_->document()->setDefaultStyleSheet(bodyRules(this));
    body_->setHtml(message_.body.value_or(QString()));
  });
}

void PushNotificationPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The surface colour goes down first, as the base under the picture and as the whole background
  // when there is none.
  painter.fillRect(rect(), kitTheme(this).surface());
  if (!background_.isNull())
    painter.drawPixmap(rect(), background_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
}

void registerAccountExtraPages(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("PushNotificationPage"), [](const RouteMatch& match) -> QWidget* {
    // The message as our record or as a map of "title" and "body"; without one the page is empty.
    PushMessage message;
    // The record is tried first and the map second; extra data of another kind leaves the title
    // empty and the body unset.
    if (match.extra.canConvert<PushMessage>()) {
      message = match.extra.value<PushMessage>();
    } else if (match.extra.typeId() == QMetaType::QVariantMap) {
      const QVariantMap map = match.extra.toMap();
      message.title = map.value(QStringLiteral("title")).toString();
      // A missing key leaves the body unset, while a present one sets it even to an empty string;
      // the page shows both as an empty body.
      if (map.contains(QStringLiteral("body"))) message.body = map.value(QStringLiteral("body")).toString();
    }
    // The host becomes the page's parent, so Qt deletes the page along with it.
    return new PushNotificationPage(std::move(message), match.host);
  });
  router.setPageBuilder(QStringLiteral("Activity"),
                        [](const RouteMatch& match) -> QWidget* { return new Activity(match.host); });
  router.setPageBuilder(QStringLiteral("MyTest"),
                        [](const RouteMatch& match) -> QWidget* { return new MyTest(match.host); });
}
