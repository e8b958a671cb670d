/*
 * Lays out one comment from its own copy of the data: author and "more" button, HTML body,
 * pictures, a dividing line and the count buttons. Ratings and the choice of a comment for its
 * reply page go out as events to the bloc, and the counts shown are the ones the comment arrived
 * with. The author area and the pictures get their clicks through the card's event filter. The
 * body has a fixed height that must be worked out again whenever the card's width or the body's
 * content changes, which is the task of fitBody.
 */
#include "features/comment/presentation/widgets/comment_card.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/gates/require_sign_in.h"
#include "core/common/widgets/modal/hero_photo_view_route_wrapper.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/utils/member_text.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_card_parts.h"
#include "features/comment/presentation/widgets/comment_link_handler.h"
#include "features/comment/presentation/widgets/comment_openers.h"
#include "features/comment/presentation/widgets/count_btn.h"

namespace {

using comment_parts::kBodyRules;
using comment_parts::kDislikeIcon;
using comment_parts::kLikeIcon;
using comment_parts::kRepliesIcon;

// The author's name wraps as any label does, so an ordinary name keeps the height it always had;
// one that needs more than two lines at the label's width shows two, the second ending in "…".
class TwoLineName : public QLabel {
 public:
  TwoLineName(QString name, QWidget* parent) : QLabel(parent), full_(std::move(name)) {
    // The format is fixed before the text is set; left to itself, QLabel guesses, and a name that
    // looks like markup would be rendered as such.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(full_);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    const QString shown = fitted(contentsRect().width());
    // Setting a text can bring on another layout pass and resize, so an unchanged result is not
    // set again and the exchange comes to rest.
    if (shown != text()) setText(shown);
  }

 private:
  // Breaks the full name into lines at `width` and tests whether a third line would be needed. If
  // not, the name is returned untouched and the label wraps it; otherwise the first line is kept
  // and all that follows is elided into the second.
  QString fitted(int width) const {
    // Without a usable width there is nothing to measure against, so the name stays whole until a
    // later resize.
    if (width <= 0) return full_;
    const QFontMetrics metrics(font());
    QTextLayout layout(full_, font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(width);
    // Index of the first character after line one. If that line starts at 0 and holds 12
    // characters, `rest` is 12, and left(12) and mid(12) below split the name with no character
    // lost or doubled.
    const int rest = first.textStart() + first.textLength();
    QTextLine second = layout.createLine();
    // A line needs its width before the next one is created, because the width decides where the
    // next one starts.
    if (second.isValid()) second.setLineWidth(width);
    const bool fits = !second.isValid() || !layout.createLine().isValid();
    layout.endLayout();
    if (fits) return full_;
    // The explicit line break pins the split found above. simplified() turns any breaks inside the
    // remainder into spaces, so it is elided as one line.
    return full_.left(rest).trimmed() + QLatin1Char('\n') +
           metrics.elidedText(full_.mid(rest).simplified(), Qt::ElideRight, width);
  }

  // The name as given. text() may hold the shortened form, so every fit starts from this one, and
  // a label that grows wider can show more again.
  QString full_;
};

}  // namespace

CommentCard::CommentCard(comments::Comment comment, std::shared_ptr<CommentBloc> bloc, QWidget* parent)
    : QFrame(parent), comment_(std::move(comment)), bloc_(std::move(bloc)) {
  setObjectName(QStringLiteral("commentCard"));
  // At most the thread's card width; narrower hosts such as the side sheet get a card that fits.
  setMaximumWidth(kWidth);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 8);
  column->setSpacing(8);

  auto* header = new QHBoxLayout;
  author_ = new QWidget(this);
  author_->setObjectName(QStringLiteral("commentAuthor"));
  author_->setCursor(Qt::PointingHandCursor);
  author_->installEventFilter(this);
  auto* authorRow = new QHBoxLayout(author_);
  authorRow->setContentsMargins(0, 0, 0, 0);
  auto* avatar = new NetworkImage(author_);
  avatar->setFixedSize(40, 40);
  avatar->setFit(NetworkImage::Fit::cover);
  // Half of the 40 pixel side, which makes the picture a circle.
  avatar->setCornerRadius(20);
  avatar->setUrl(comment_parts::avatarUrl(comment_.postedBy.imageUrl));
  authorRow->addWidget(avatar);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  // Member-written names and the service's date text are shown as plain text.
  auto* name = new TwoLineName(isolatedName(comment_.postedBy.displayName), author_);
  name->setObjectName(QStringLiteral("commentAuthorName"));
  // Room for two lines and 2 spare pixels: a line spacing of 16 gives 34.
  name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
  name->setStyleSheet(QStringLiteral("font-weight: 600;"));
  // One line of the service's date text, elided, whole (to the kit's bound) in its tooltip.
  auto* date = new ClampedLabel(comment_.createdAt, 1, author_);
  date->setObjectName(QStringLiteral("commentDate"));
  names->addWidget(name);
  names->addWidget(date);
  authorRow->addLayout(names, 1);
  header->addWidget(author_, 1);
  more_ = new QToolButton(this);
  more_->setObjectName(QStringLiteral("commentMore"));
  more_->setText(QStringLiteral("⋮"));
  more_->setToolTip(QStringLiteral("more"));
  more_->setAutoRaise(true);
  connect(more_, &QToolButton::clicked, this,
          [this] { openBlockReport(this, comment_.postedBy.displayName, comment_.userId, comment_.id); });
  header->addWidget(more_, 0, Qt::AlignTop);
  column->addLayout(header);

  // A long comment shows cut, with a way to read on.
  body_ = new HtmlData(cutLongHtml(comment_.comment).shown, this, kBodyRules);
  body_->setObjectName(QStringLiteral("commentBody"));
  body_->setLinkHook([this](const QUrl& link) { return handleCommentLink(this, link); });
  // The body is as tall as its text: the thread list scrolls, never the card.
  body_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With no border or padding the text has the card's full inner width, which is the width fitBody
  // reckons with.
  body_->setStyleSheet(
      QStringLiteral("QTextBrowser#commentBody { border: none; padding: 0px; background: transparent; }"));
  body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // This first height rests on whatever width the card has before layout; resizeEvent fits the
  // body again when the width changes.
  fitBody();
  // A picture that arrives late can change the text's height while the card's width stays the
  // same, so no resize would call for a new fit.
  connect(body_, &HtmlData::pictureLoaded, this, &CommentCard::fitBody);
  column->addWidget(body_);
  // Gets the full comment, not the cut one, and makes the same cutLongHtml call as above, so the
  // control exists exactly when the body is cut.
  readMore_ = comment_parts::readMore(comment_.comment, body_, this);
  if (readMore_) column->addWidget(readMore_);

  for (const comments::CommentImage& image : comment_.images) {
    // Only the service's own pictures load, as the author's does; one from elsewhere is left out.
    const std::optional<QUrl> url = comment_parts::serviceImageUrl(image.url);
    if (!url) continue;
    auto* picture = new NetworkImage(this);
    // eventFilter recognises a picture by this name; with another name here, clicks would no
    // longer open the photo view.
    picture->setObjectName(QStringLiteral("commentPicture"));
    picture->setFixedHeight(112);
    picture->setFit(NetworkImage::Fit::cover);
    picture->setCornerRadius(8);
    picture->setCursor(Qt::PointingHandCursor);
    picture->setUrl(*url);
    picture->installEventFilter(this);
    column->addWidget(picture);
  }

  auto* line = new QFrame(this);
  line->setFixedHeight(1);
  // The card's fixed colours follow a look switched while the thread is shown.
  // A sheet is set only when it changes: setting one again repolishes every child.
  kitFollowLook(this, [this, date, line] {
    // The theme is fetched on each run rather than captured, so the colours come from the look in
    // force at that moment.
    const ThemeData& look = kitTheme(this);
    auto sheet = [](QWidget* widget, const QString& text) {
      if (widget->styleSheet() != text) widget->setStyleSheet(text);
    };
    // The id selector keeps the border and background on the card itself; rules without a selector
    // would reach its child widgets too.
    sheet(this, QStringLiteral("#commentCard { border: 1px solid %1; border-radius: 10px; background: %2; }")
                    .arg(look.divider().name(), look.card().name()));
    sheet(date, QStringLiteral("font-size: 11px; color: %1;").arg(look.roles.mutedText.name()));
    sheet(line, QStringLiteral("background: %1;").arg(look.divider().name()));
  });
  column->addWidget(line);
  auto* actions = new QHBoxLayout;
  like_ = new CountBtn(kLikeIcon, QString::number(comment_.likeRatingsCount), false, this);
  like_->setObjectName(QStringLiteral("commentLike"));
  dislike_ = new CountBtn(kDislikeIcon, QString::number(comment_.dislikeRatingsCount), false, this);
  dislike_->setObjectName(QStringLiteral("commentDislike"));
  // Likes and dislikes have count fields of their own, while this number is the length of the
  // reply list the comment carries.
  replies_ = new CountBtn(kRepliesIcon, QString::number(comment_.replies.size()), false, this);
  replies_->setObjectName(QStringLiteral("commentReplies"));
  actions->addWidget(like_);
  actions->addWidget(dislike_);
  actions->addStretch(1);
  actions->addWidget(replies_);
  column->addLayout(actions);

  connect(like_, &CountBtn::clicked, this, [this] { rate(true); });
  connect(dislike_, &CountBtn::clicked, this, [this] { rate(false); });
  connect(replies_, &CountBtn::clicked, this, [this] {
    // The bloc learns which comment is meant before the reply page opens. Without a bloc the page
    // still opens, from the card's own copy.
    if (bloc_) bloc_->add(SetComment{comment_.id});
    openCommentReplyPage(this, QString::number(comment_.id), QStringLiteral("0"), comment_);
  });
}

// Wraps the document first and reads its height after, since the height depends on the wrapping. A
// card 490 wide gives a text width of 466; a document 80.6 high then gives a body of 84, the 4
// extra pixels also covering the fraction cut off by the cast.
void CommentCard::fitBody() {
  // The body is as tall as its text at the card's present width (the margins take 24).
  body_->document()->setTextWidth(std::max(0, width() - 24));
  body_->setFixedHeight(static_cast<int>(body_->document()->size().height()) + 4);
}

// Asks for the fixed 490 instead of a width that follows the content, so short and long comments
// come out equally wide where there is room.
QSize CommentCard::sizeHint() const { return {kWidth, QFrame::sizeHint().height()}; }

void CommentCard::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // fitBody changes the card's height itself, so a resize that leaves the width alone is ignored
  // rather than answered with another fit.
  if (event->oldSize().width() != width()) fitBody();
}

// The event is wrapped in the action given to requireSignIn instead of being added directly. The
// numbers on the buttons are not touched here.
void CommentCard::rate(bool like) {
  requireSignIn(this, [this, like] {
    if (bloc_) bloc_->add(RateCommentEvent{comment_.id, like ? Rate::like : Rate::dislike});
  });
}

// Acts on the mouse release and consumes it for the author area and the pictures; other events and
// other widgets go on to the base class.
bool CommentCard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease) return QFrame::eventFilter(watched, event);
  if (watched == author_) {
    openUserProfile(this, QString::number(comment_.userId));
    return true;
  }
  if (auto* picture = qobject_cast<NetworkImage*>(watched); picture && picture->objectName() == "commentPicture") {
    // With no overlay host around the card nothing opens, yet the release still counts as handled.
    if (OverlayHost* host = OverlayHost::of(this))
      host->showFullWindow(new HeroPhotoViewRouteWrapper(picture->url(), QStringLiteral("photo_hero")));
    return true;
  }
  return QFrame::eventFilter(watched, event);
}
