/*
 * Shows one post from the shared NewsBloc and swaps its details area as the bloc's state changes.
 * The constructor builds the fixed parts, subscribes render, asks for the post through getDetails
 * and renders once. render chooses a loader, an error view or the post, and leaves a post on show
 * alone when a list state arrives. The last loaded post is kept in shown_, from which share and
 * openDiscussion read, so they do not depend on what the bloc holds at that moment. placeLayers
 * positions the overlapping parts by hand after a rebuild or a resize.
 */
#include "features/news/presentation/pages/news_details_page.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/apis/build_addresses.h"
#include "core/common/widgets/details/post_details_parts.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/gradient_text.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/rounded_button.h"
#include "core/di/provider_scope.h"
#include "core/state/start_detached.h"
#include "core/utils/app_links.h"
#include "core/utils/date_utils.h"
#include "core/utils/text_utils.h"
#include "features/comment/presentation/pages/discussion_page.h"
#include "features/news/presentation/bloc/news_bloc.h"
#include "features/news/presentation/widgets/news_glyphs.h"
#include "features/news/presentation/widgets/news_list.h"
#include "features/news/presentation/widgets/view_discussion_button.h"

namespace {

// Height of the fade in pixels; ScholarshipCard::place shortens it when the card itself is lower
// than this.
constexpr int kFade = 100;

// The fade over the lower edge of a scholarship's preview, into the card's colour.
class PreviewFade : public QWidget {
 public:
  PreviewFade(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    setObjectName(QStringLiteral("previewFade"));
    // The fade lies over the text, and without this it would take the clicks meant for links
    // beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QLinearGradient ramp(0, 0, 0, height());
    // Both ends use the same colour, clear at the top and at its own strength at the bottom, so
    // the text dissolves into the card.
    ramp.setColorAt(0, kitWithAlpha(colour_, 0));
    ramp.setColorAt(1, colour_);
    painter.fillRect(rect(), ramp);
  }

 private:
  QColor colour_;
};

// A scholarship's preview: a rounded card in the surface colour with the faded text and "Apply
// Now" centred on its bottom edge.
class ScholarshipCard : public QWidget {
 public:
  // Both widgets must be non-null and may come without a parent: the card becomes their parent and
  // so takes over their deletion.
  ScholarshipCard(HtmlData* body, RoundedButton* apply, QWidget* parent) : QWidget(parent), body_(body), apply_(apply) {
    setObjectName(QStringLiteral("scholarshipCard"));
    const QColor surface = kitTheme(this).surface();
    body_->setParent(this);
    fade_ = new PreviewFade(surface, this);
    apply_->setParent(this);
    // A loaded picture can change the body's height, on which the card's height depends.
    connect(body_, &HtmlData::pictureLoaded, this, [this] { place(); });
  }

  // With a body 600 high and a button 48 high this gives 664: 16 above the text, 24 below it, and
  // 24 for the half of the button that hangs under the card.
  QSize sizeHint() const override { return {400, body_->height() + 40 + apply_->height() / 2}; }
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kitTheme(this).surface());
    painter.drawRoundedRect(QRectF(0, 0, width(), cardBottom()), 16, 16);
  }
  void resizeEvent(QResizeEvent*) override { place(); }

 private:
  // The painted card ends at the button's middle: at a height of 664 and a button of 48, at 640.
  int cardBottom() const { return height() - apply_->height() / 2; }
  void place() {
    body_->setGeometry(16, 16, std::max(0, width() - 32), body_->height());
    const int bottom = cardBottom();
    // A bottom of 640 puts the fade at 540 with height 100; a bottom of 60 puts it at 0 with
    // height 60, so it never starts above the card.
    fade_->setGeometry(0, std::max(0, bottom - kFade), width(), std::min(kFade, bottom));
    // The order of the two raises matters: the fade must cover the text, and the button must stay
    // above the fade.
    fade_->raise();
    apply_->move((width() - apply_->width()) / 2, bottom - apply_->height() / 2);
    apply_->raise();
    // Changing the minimum can cause a resize, which calls place again; the comparison lets that
    // settle.
    const int wanted = sizeHint().height();
    if (minimumHeight() != wanted) setMinimumHeight(wanted);
  }

  HtmlData* body_;
  RoundedButton* apply_;
  PreviewFade* fade_;
};

// The round red share button of the bottom bar.
class ShareButton : public QWidget {
 public:
  ShareButton(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("newsShareButton"));
    setFixedSize(44, 44);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Share"));
    auto* glyph = new NewsGlyph(NewsGlyph::Kind::share, 20, kitTheme(this).roles.onColour, this);
    glyph->move(12, 12);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kitTheme(this).primary());
    painter.drawEllipse(rect());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Letting go outside the button cancels the tap. The callback is tested because calling an
    // empty std::function throws.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

QLabel* centredText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Keeps markup in a message from being interpreted; it appears as typed.
  label->setTextFormat(Qt::PlainText);
  label->setText(cutShortText(text));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

QString NewsDetailsPage::scholarshipAddress(const QString& slug) {
  // Slashes and spaces are encoded as well, so "a b/c" becomes "a%20b%2Fc" and cannot add a path
  // level. The encoded bytes are plain ASCII, which makes fromLatin1 exact.
  return buildAddresses::scholarshipSiteHost() + QStringLiteral("/scholarships/") +
         QString::fromLatin1(QUrl::toPercentEncoding(slug));
}

QString NewsDetailsPage::scholarshipPreview(const QString& html) {
  // The cut counts characters of the HTML source, so tags use up part of the 2100. left returns
  // the whole text when it is shorter.
  return html.left(kPreviewLength) + QStringLiteral("...");
}

// A bloc passed in wins; without one it is looked up from the parent, which must then have a
// NewsBloc in reach.
NewsDetailsPage::NewsDetailsPage(QString id, QWidget* parent, std::shared_ptr<NewsBloc> bloc)
    : QWidget(parent), id_(std::move(id)), bloc_(bloc ? std::move(bloc) : read<NewsBloc>(parent)) {
  setObjectName(QStringLiteral("newsDetailsPage"));
  const ThemeData& theme = kitTheme(this);

  const post_details::Scroll scroll = post_details::buildScroll(this, QStringLiteral("news"));
  scroll_ = scroll.scroll;
  content_ = scroll.content;

  back_ = new BackWidget(std::nullopt, std::nullopt, std::nullopt, this);

  bar_ = new QWidget(this);
  bar_->setObjectName(QStringLiteral("newsDetailsBar"));
  auto* barRow = new QHBoxLayout(bar_);
  barRow->setContentsMargins(0, 0, 0, 0);
  share_ = new ShareButton([this] { share(); }, bar_);
  barRow->addWidget(share_);
  barRow->addStretch(1);
  const ViewDiscussionButton made = makeViewDiscussionButton(
      theme, [this] { openDiscussion(); }, bar_);
  discussion_ = made.button;
  badge_ = made.badge;
  barRow->addWidget(discussion_);
  bar_->hide();

  // Connected before the request, so the loading state that it causes is not missed. The direct
  // render afterwards covers an id that names no post, for which no request and hence no change
  // follows.
  connect(bloc_.get(), &StateNotifier::changed, this, &NewsDetailsPage::render);
  getDetails();
  render();
}

void NewsDetailsPage::getDetails() {
  const qint64 id = newsIdFromText(id_);
  // An address that names no post asks nothing.
  if (id <= 0) return;
  bloc_->add(GetNewsDetails{id});
}

void NewsDetailsPage::render() {
  const NewsState& state = bloc_->state();
  const auto* loaded = std::get_if<NewsDetailsLoaded>(&state);
  // A list state of the shared holder, or this page's id that names no post, shows nothing; a
  // list that arrives after the post (the home's, asked at the start) leaves the post on show.
  const bool mine = newsIdFromText(id_) > 0;
  if (mine && shown_ && !isNewsDetail(state)) return;
  // Copied out of the state, because the next list state replaces what the bloc holds.
  if (loaded) shown_ = loaded->details;
  // Cleared first because buildLoaded sets only what it makes: for an ordinary post, apply_ stays
  // null.
  body_ = nullptr;
  apply_ = nullptr;
  QWidget* next = nullptr;
  if (!mine) {
    next = nullptr;
  } else if (std::holds_alternative<NewsDetailsLoading>(state)) {
    next = new QWidget;
    auto* column = new QVBoxLayout(next);
    column->setContentsMargins(0, 40, 0, 0);
    column->addWidget(new Loader(next), 0, Qt::AlignHCenter);
  } else if (const auto* errors = std::get_if<NewsDetailsErrors>(&state)) {
    // A connection failure gets a page that can ask again through getDetails; any other failure
    // shows only its message.
    if (isNetworkError(errors->message)) {
      next = new NoInternetPage([this] { getDetails(); });
      next->setMinimumHeight(420);
    } else {
      next = centredText(errors->message, nullptr);
      next->setMinimumHeight(200);
    }
  } else if (loaded) {
    next = buildLoaded();
  }
  // Deletion is put off because the change may have started inside the old area, for instance from
  // the retry of NoInternetPage, whose handler could still be running.
  if (area_) {
    area_->hide();
    area_->deleteLater();
  }
  area_ = next;
  if (area_) {
    // A name given while building is kept; only a nameless area, such as the loader's, gets the
    // general one.
    area_->setObjectName(area_->objectName().isEmpty() ? QStringLiteral("newsDetailsArea") : area_->objectName());
    content_->insertWidget(0, area_);
  }

  // Tied to the present state rather than to shown_, so the bar also disappears while a post is
  // reloading or has failed.
  bar_->setVisible(mine && loaded);
  if (loaded) badge_->setText(QString::number(loaded->details.commentCount));
  placeLayers();
}

QWidget* NewsDetailsPage::buildLoaded() {
  // Requires shown_ to be filled, which render does just before calling this.
  const NewsDetails& details = *shown_;
  const ThemeData& theme = kitTheme(this);
  const post_details::Area made = post_details::buildArea(scroll_, QStringLiteral("newsDetailsArea"));
  QWidget* area = made.area;
  QVBoxLayout* column = made.column;

  // The date pill.
  auto* pill = new QWidget(area);
  pill->setObjectName(QStringLiteral("newsDatePill"));
  pill->setAttribute(Qt::WA_StyledBackground);
  // The id selector limits the border and background to the pill; a bare rule would pass them on
  // to the icon and date inside.
  pill->setStyleSheet(QStringLiteral("#newsDatePill{background:%1;border:1px solid %2;border-radius:14px;}")
                          .arg(kitCss(theme.card()), kitCss(theme.roles.cardBorder)));
  auto* pillRow = new QHBoxLayout(pill);
  pillRow->setContentsMargins(12, 5, 14, 5);
  pillRow->setSpacing(6);
  pillRow->addWidget(new NewsGlyph(NewsGlyph::Kind::calendar, 14, theme.roles.rampOrange));
  TextStyle dateStyle = theme.bodySmall();
  dateStyle.font.setPixelSize(12);
  dateStyle.font.setWeight(QFont::DemiBold);
  auto* date = new GradientText(formatDate(details.post.publishedAt), dateStyle, kitOrangeToBlue(this), pill);
  date->setObjectName(QStringLiteral("newsDate"));
  pillRow->addWidget(date);
  column->addWidget(pill, 0, Qt::AlignHCenter);

  // The body.
  // Links in the text follow the view's own link rule (http(s), mailto and tel).
  if (!details.post.isScholarship) {
    auto* body = new PostHtmlBody(details.html, QStringLiteral("newsBody"), area);
    body_ = body;
    column->addWidget(body);
  } else {
    // Made without a parent, like the button below, because ScholarshipCard adopts both.
    auto* body = new PostHtmlBody(scholarshipPreview(details.html), QStringLiteral("newsBody"), nullptr);
    body_ = body;
    auto* apply = new RoundedButton(QStringLiteral("Apply Now"), {}, nullptr);
    apply->setObjectName(QStringLiteral("applyNowButton"));
    apply->setButtonWidth(110);
    // No layout manages the button inside the card: place centres it by its actual width, and the
    // card's height is derived from its actual height.
    apply->setFixedSize(110, RoundedButton::kDefaultHeight);
    apply->setColor(theme.primary());
    apply->setTextColor(theme.roles.onColour);
    // The handler keeps its own copy, since shown_ can be replaced while the button still exists.
    const QString slug = details.post.slug;
    apply->setOnPressed([this, slug] { openAddress(scholarshipAddress(slug)); });
    apply_ = apply;
    column->addWidget(new ScholarshipCard(body, apply, area));
  }

  post_details::addPromosGate(made);
  return area;
}

namespace {
// The desktop shares by the clipboard, silently: the student is told, or the button seems dead.
QCoro::Task<> shareAndTell(QPointer<NewsDetailsPage> page, QString title, QString slug) {
  const bool shared = co_await shareNews(std::move(title), std::move(slug));
  // The page may have been closed during the wait. A share that reports false ends without a
  // message.
  if (!shared || !page) co_return;
  if (OverlayHost* host = OverlayHost::of(page)) host->showSnackBar(QStringLiteral("Copied to clipboard"));
}
}  // namespace

void NewsDetailsPage::share() {
  if (!shown_) return;
  // Title and slug are handed over as copies, so a later render that replaces shown_ does not
  // affect a share under way.
  startDetached(shareAndTell(QPointer<NewsDetailsPage>(this), shown_->post.title, shown_->post.slug), this,
                QStringLiteral("sharing a post"));
}

void NewsDetailsPage::openDiscussion() {
  OverlayHost* host = OverlayHost::of(this);
  // Without an overlay host there is nowhere to put the sheet, so the tap has no effect.
  if (!host) return;
  DiscussionArgs args;
  // Written back from the parsed number, so the discussion uses the same id that getDetails asked
  // for.
  args.id = QString::number(newsIdFromText(id_));
  args.type = QStringLiteral("blog");
  // The post's archive mark goes with it: the shared holder may hold the news list by now.
  if (shown_) args.achievedAt = shown_->achievedCommentsAt;
  host->showSideSheet(DiscussionPage::create(std::move(args), this), kitTheme(this).surface());
}

namespace {
QCoro::Task<> launchAddress(QPointer<NewsDetailsPage> page, QString address) {
  // openLink consumes this copy; the original address is still needed for the message if opening
  // fails.
  QString link = address;
  // Route names stay off: a post's text never navigates the app.
  const bool opened = co_await openLink(std::move(link), {}, true);
  // The guarded pointer is read only after the wait, when the page may no longer exist.
  if (opened || !page) co_return;
  if (OverlayHost* host = OverlayHost::of(page))
    host->showSnackBar(QStringLiteral("Could not launch ") + address, MessageType::error);
}
}  // namespace

void NewsDetailsPage::openAddress(const QString& address) {
  startDetached(launchAddress(QPointer<NewsDetailsPage>(this), address), this, QStringLiteral("opening a link"));
}

void NewsDetailsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeLayers();
}

void NewsDetailsPage::placeLayers() {
  // The top 60 pixels stay free for the back button: a page 800 high leaves 740 for the scroll
  // area. The lower bound of 0 covers a page smaller than that strip.
  scroll_->setGeometry(0, 60, width(), std::max(0, height() - 60));
  back_->setGeometry(24, 20, back_->sizeHint().width(), back_->sizeHint().height());
  back_->raise();
  const int barHeight = 44;
  // On a page 400 wide and 800 high the bar sits at y 732 with width 352, leaving 24 pixels at the
  // sides and below. It overlaps the scroll area, hence the raise that follows.
  bar_->setGeometry(24, height() - 24 - barHeight, std::max(0, width() - 48), barHeight);
  bar_->raise();
}
