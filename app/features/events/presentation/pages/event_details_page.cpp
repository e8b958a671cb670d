/*
 * Shows the selected event under a fixed top row, with a discussion button floating over the
 * scrolled content. State changes of the bloc drive it: reminder outcomes become snack bars, and
 * other non-reminder states make render() throw away the reminder button and the content area and
 * build them anew. The top row, scroll area and discussion button are made once in the constructor
 * and live as long as the page. The comment count comes separately, through a detached request
 * keyed by the page's slug.
 */
#include "features/events/presentation/pages/event_details_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <vector>

#include "core/apis/quick_api.h"
#include "core/common/widgets/details/post_details_parts.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/rounded_button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/error/server_exception.h"
#include "core/state/start_detached.h"
#include "features/comment/presentation/pages/discussion_page.h"
#include "features/events/presentation/bloc/event_bloc.h"
#include "features/events/presentation/widgets/event_widgets.h"
#include "features/news/presentation/widgets/news_glyphs.h"
#include "features/news/presentation/widgets/view_discussion_button.h"

namespace {

// The news post's description at its full height, its level-1 headings at 18 pixels.
class EventBody : public PostHtmlBody {
 public:
  EventBody(const QString& html, QWidget* parent)
      : PostHtmlBody(html, QStringLiteral("eventBody"), parent, QStringLiteral("h1 { font-size: 18px; }")) {
    // Must follow the base constructor, which is handed the HTML whose finished document is edited
    // here.
    settleHeadings();
  }

 private:
  // A level-1 heading keeps the size adjustment of its tag on top of the style rule's 18 pixels;
  // without the adjustment it is drawn at the 18 pixels the rule asks.
  void settleHeadings() {
    // Collected first: changing a fragment's format may merge it with its neighbour.
    std::vector<std::tuple<int, int, QTextCharFormat>> runs;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
      if (block.blockFormat().headingLevel() != 1) continue;
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        // Starts from the fragment's own format because setCharFormat below replaces the whole
        // format: bold, colour or a link on part of a heading would otherwise be lost.
        QTextCharFormat format = it.fragment().charFormat();
        format.clearProperty(QTextFormat::FontSizeAdjustment);
        format.setProperty(QTextFormat::FontPixelSize, 18);
        runs.emplace_back(it.fragment().position(), it.fragment().length(), format);
      }
    }
    for (const auto& [position, length, format] : runs) {
      // The first setPosition places both ends of the cursor and the second moves only one, so a
      // run at position 10 with length 5 selects 10 to 15.
      QTextCursor cursor(document());
      cursor.setPosition(position);
      cursor.setPosition(position + length, QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
};

}  // namespace

EventDetailsPage::EventDetailsPage(QString slug, QWidget* parent, std::shared_ptr<EventBloc> bloc)
    : QWidget(parent), slug_(std::move(slug)), bloc_(bloc ? std::move(bloc) : read<EventBloc>(parent)) {
  setObjectName(QStringLiteral("eventDetailsPage"));
  const ThemeData& theme = kitTheme(this);

  top_ = new QWidget(this);
  top_->setObjectName(QStringLiteral("eventDetailsTop"));
  topRow_ = new QHBoxLayout(top_);
  topRow_->setContentsMargins(0, 0, 0, 0);
  topRow_->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, top_), 0, Qt::AlignVCenter);
  topRow_->addStretch(1);

  const post_details::Scroll made = post_details::buildScroll(this, QStringLiteral("event"));
  scroll_ = made.scroll;
  content_ = made.content;

  const ViewDiscussionButton button = makeViewDiscussionButton(
      theme, [this] { openDiscussion(); }, this);
  discussion_ = button.button;
  badge_ = button.badge;

  // With the page as context object, Qt drops the connection when the page is destroyed, while the
  // shared bloc may live on.
  connect(bloc_.get(), &StateNotifier::changed, this, [this] {
    const EventState& state = bloc_->state();
    // The page tells the reminder's outcome itself: it may have been opened from the home strip,
    // the reminders page or by its address, with no list page beneath it to do so.
    if (const auto* refused = std::get_if<SetReminderErrors>(&state)) {
      showSnackBar(this, refused->message);
      return;
    }
    if (std::holds_alternative<SetReminderSuccess>(state)) {
      showSnackBar(this, QStringLiteral("Reminder set"));
      return;
    }
    // The reminder states leave the page as it is; its list keeps standing behind them.
    if (!isReminderState(state)) render();
  });
  // Comes after the top row, scroll area and discussion button are made, since render() and
  // placeLayers() use them without a null check.
  render();
  startDetached(loadCommentCount(), this, QStringLiteral("loading an event's comment count"));
}

// Runs detached from the constructor and fills in the badge when the reply comes. A
// ServerException ends here; any other exception leaves the coroutine.
QCoro::Task<> EventDetailsPage::loadCommentCount() {
  // The page may be destroyed while the request is awaited, so this guard is tested before any
  // member is touched again.
  QPointer<EventDetailsPage> self(this);
  // A copy to move into the request; slug_ itself stays intact for slug().
  QString slug = slug_;
  std::optional<qint64> count;
  try {
    QuickApi api;
    const EventDetails details = co_await api.getEvent(std::move(slug));
    count = details.commentCount;
  } catch (const ServerException&) {
    // The count stays 0; the page never shows this failure.
  }
  if (!self || !count) co_return;
  commentCount_ = *count;
  badge_->setText(QString::number(commentCount_));
}

// Rebuilds everything that depends on the selected event. A state other than EventLoaded gives the
// spinner, with no reminder button and the discussion button hidden.
void EventDetailsPage::render() {
  const auto* loaded = std::get_if<EventLoaded>(&bloc_->state());
  // deleteLater() frees the widget only once control is back in the event loop, so hide() is what
  // keeps the old button from standing beside its successor until then.
  if (reminder_) {
    reminder_->hide();
    reminder_->deleteLater();
  }
  // The area is either the spinner or the event's content, so this one step clears both kinds.
  if (area_) {
    area_->hide();
    area_->deleteLater();
  }
  // A QPointer clears itself only when its widget is destroyed, which is still to come; resetting
  // them now keeps the accessors from handing out widgets about to go.
  chip_ = nullptr;
  title_ = nullptr;
  body_ = nullptr;
  const ThemeData& theme = kitTheme(this);

  if (!loaded) {
    shown_.reset();
    auto* spinner = new QWidget(scroll_->widget());
    spinner->setObjectName(QStringLiteral("eventDetailsSpinner"));
    auto* column = new QVBoxLayout(spinner);
    column->setContentsMargins(0, 60, 0, 0);
    column->addWidget(new Loader(spinner), 0, Qt::AlignHCenter);
    area_ = spinner;
    content_->insertWidget(0, spinner);
    discussion_->hide();
    placeLayers();
    return;
  }

  // A list with no selection leaves shown_ empty while the widgets are built from a blank Event,
  // so event() can still tell the two apart.
  shown_ = loaded->event;
  const Event event = loaded->event.value_or(Event{});
  // Built from the selected event's title and slug, so a new selection needs a new button; slug_
  // plays no part here.
  reminder_ = setReminderButton(event.title, event.slug, top_);
  topRow_->addWidget(reminder_, 0, Qt::AlignVCenter);

  const post_details::Area made = post_details::buildArea(scroll_, QStringLiteral("eventDetailsArea"));
  QWidget* area = made.area;
  QVBoxLayout* column = made.column;
  chip_ = new EventDateChip(event.eventDate, area);
  column->addWidget(chip_, 0, Qt::AlignHCenter);
  // Without a news post, title_ and body_ stay null and the date chip is followed directly by the
  // promotion part.
  if (event.newsRef) {
    auto* title = new QLabel(area);
    title->setObjectName(QStringLiteral("eventNewsTitle"));
    // A QLabel left to detect the format itself would render a title that looks like markup as
    // rich text.
    title->setTextFormat(Qt::PlainText);
    title->setText(cutShortText(event.newsRef->title));
    title->setWordWrap(true);
    title->setFont(theme.displaySmall().font);
    title->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.onSurface())));
    title_ = title;
    column->addWidget(title);
    // Links in the text follow the view's link rule: http(s), mailto and tel.
    body_ = new EventBody(event.newsRef->description, area);
    column->addWidget(body_);
  }
  post_details::addPromosGate(made);
  area_ = area;
  content_->insertWidget(0, area);
  discussion_->show();
  placeLayers();
}

void EventDetailsPage::openDiscussion() {
  // The discussion is opened by the event's id, so with no event on display the button does
  // nothing.
  if (!shown_) return;
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  DiscussionArgs args;
  args.id = QString::number(shown_->id);
  args.type = QStringLiteral("event");
  host->showSideSheet(DiscussionPage::create(std::move(args), this), kitTheme(this).surface());
}

void EventDetailsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeLayers();
}

// Places the layers by hand, as they overlap and no layout holds them. On a page 1000 by 700 the
// top row is 952 wide and ends at y 56, and the scroll area takes 632 from y 68. A discussion
// button 200 by 48 lands at x 400, y 628. The clamps keep sizes from going negative on a very
// small page, and the discussion button is raised last so that it stays above the scrolled
// content.
void EventDetailsPage::placeLayers() {
  top_->setGeometry(24, 16, std::max(0, width() - 48), 40);
  scroll_->setGeometry(0, 68, width(), std::max(0, height() - 68));
  top_->raise();
  discussion_->move((width() - discussion_->width()) / 2, height() - 24 - discussion_->height());
  discussion_->raise();
}
