/*
 * Builds the news page from a collapsing header over a paged list, both fed by one NewsBloc. The
 * page draws the featured card from the bloc's state, while a NewsListBinding draws the rows and
 * sends the page requests. Scrolling the list drives the header's height, and the Filter button
 * opens a sheet whose choices travel on to the filtered page as route parameters. The constructor
 * first wires the signals, then draws the state already held, and only then asks for fresh data.
 */
#include "features/news/presentation/pages/news_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/common/widgets/cards/news_card.h"
#include "core/common/widgets/furniture/collapsing_header.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/lists/lazy_column.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/modal/filters/filter_modal.h"
#include "core/common/widgets/modal/filters/filter_sheet.h"
#include "core/common/widgets/rounded_button.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "features/news/presentation/bloc/news_bloc.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"
#include "features/news/presentation/widgets/news_filter_ids.h"
#include "features/news/presentation/widgets/news_glyphs.h"
#include "features/news/presentation/widgets/news_list.h"

namespace {

// The open part of the header: the featured card, sliding up under the bar as it closes.
class FeaturedArea : public QWidget {
 public:
  // The card is reparented here, so it lives and dies with this area although the page keeps a
  // plain pointer to it.
  FeaturedArea(FeaturedNewsCard* card, QWidget* parent) : QWidget(parent), card_(card) { card_->setParent(this); }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // The card hangs from the bottom edge with a 24 px gap. Once the area is lower than the card's
    // height plus 24, top turns negative and the card slides out upwards instead of shrinking.
    const int top = height() - FeaturedNewsCard::kHeight - 24;
    // 24 px are kept free on each side; a 40 px wide area gives a width of 0, not -8.
    card_->setGeometry(24, top, std::max(0, width() - 48), FeaturedNewsCard::kHeight);
  }

 private:
  FeaturedNewsCard* card_;
};

}  // namespace

// Shared by the news pages; the caller sets the press handler, as the button starts with an empty
// one.
RoundedButton* newsFilterButton(QWidget* parent) {
  const ThemeData& theme = kitTheme(parent);
  auto* button = new RoundedButton(QStringLiteral("Filter"), {}, parent);
  button->setObjectName(QStringLiteral("newsFilterButton"));
  button->setButtonWidth(81);
  button->setButtonHeight(34);
  button->setFixedSize(81, 34);
  button->setColor(theme.roles.paleFill);
  button->setTextColor(theme.roles.ink);
  button->setBorderColor(theme.roles.buttonBorder);
  button->setFontWeight(QFont::Medium);
  button->setSuffix(new NewsGlyph(NewsGlyph::Kind::filter, 14, theme.roles.ink));
  return button;
}

// The parent is the starting point for looking up a holder that is not passed in, so without a
// holder it has to sit in the view tree already.
NewsPage::NewsPage(QWidget* parent, std::shared_ptr<NewsBloc> bloc, std::shared_ptr<FilterdataCubit> filter)
    : QWidget(parent),
      bloc_(bloc ? std::move(bloc) : read<NewsBloc>(parent)),
      filter_(filter ? std::move(filter) : read<FilterdataCubit>(parent)) {
  setObjectName(QStringLiteral("newsPage"));
  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  header_ = new CollapsingHeader(kHeaderMin, kHeaderMax, this);
  header_->setObjectName(QStringLiteral("newsHeader"));
  // Slightly see-through, in the look's plain white or black.
  const QColor fill = kitWithAlpha(theme.roles.titleInkInverse, 200);
  header_->setBackground(fill);
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("newsHeaderBar"));
  bar->setAutoFillBackground(true);
  QPalette barPalette = bar->palette();
  barPalette.setColor(QPalette::Window, theme.roles.titleInkInverse);
  bar->setPalette(barPalette);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(24, 0, 24, 0);
  auto* title = new QLabel(QStringLiteral("News"), bar);
  title->setObjectName(QStringLiteral("newsTitle"));
  title->setFont(theme.displayLarge().font);
  barRow->addWidget(title);
  barRow->addStretch(1);
  filterButton_ = newsFilterButton(bar);
  filterButton_->setOnPressed([this] { showFilterModal(); });
  barRow->addWidget(filterButton_);
  header_->setToolbar(bar);
  featured_ = new FeaturedNewsCard(QStringLiteral("--"), 0, 0, QString());
  header_->setFlexible(new FeaturedArea(featured_, nullptr));
  // Starts fully open, matching a list at offset 0; the scroll handler below takes over from the
  // first scroll.
  header_->setCurrentExtent(kHeaderMax);
  header_->setFixedHeight(kHeaderMax);
  column->addWidget(header_);

  list_ = new StatusListView(this);
  list_->setObjectName(QStringLiteral("newsList"));
  list_->setContentsMargins(24, 12, 24, 0);
  // The open header takes most of a small window; the list gives way rather than the window grow.
  list_->setMinimumHeight(1);
  column->addWidget(list_, 1);
  binding_ = new NewsListBinding(list_, bloc_, true);

  // The header follows the list: open at its top, down to the bar once scrolled.
  connect(list_->list()->verticalScrollBar(), &QScrollBar::valueChanged, header_, [this](int offset) {
    // The extent and the fixed height must change together: the layout gives the list the room
    // that the header frees.
    const int extent = CollapsingHeader::extentAt(offset, kHeaderMin, kHeaderMax);
    header_->setCurrentExtent(extent);
    header_->setFixedHeight(extent);
  });
  // With the page as context the connection ends when the page goes, even if the shared bloc lives
  // on.
  connect(bloc_.get(), &StateNotifier::changed, this, &NewsPage::renderCaption);

  // The holder may hold a list already (the home asks for its news at the start): its caption
  // shows with its cards until this page's own list comes.
  renderCaption();
  // The changed signal reports later states only, so the one already held is drawn by hand, before
  // getFirst can replace it.
  binding_->render();
  binding_->getFirst();
  startDetached(filter_->getData(), this, QStringLiteral("loading the filter lists"));
}

// The router goes to the featured card and the binding too, since both open posts by themselves.
void NewsPage::setRouter(Navigation* router) {
  router_ = router;
  featured_->setRouter(router);
  binding_->setRouter(router);
}

Navigation& NewsPage::router() const { return router_ ? *router_ : navigationOf(this); }

// A loaded list fills the card and a details state leaves it alone, so opening a post does not
// wipe it. The remaining states put back the "--" placeholder with id 0.
void NewsPage::renderCaption() {
  const NewsState& state = bloc_->state();
  if (const auto* loaded = std::get_if<NewsLoaded>(&state)) {
    const Post& caption = loaded->latestNewsCaption;
    featured_->setPost(caption.title, caption.publishedAt, caption.id, caption.image);
  } else if (!isNewsDetail(state)) {
    featured_->setPost(QStringLiteral("--"), 0, 0, QString());
  }
}

void NewsPage::showFilterModal() {
  // One sheet at a time: sheet_ is a QPointer that clears itself when the sheet is destroyed,
  // after which the button works again.
  if (sheet_) return;
  sheet_ = FilterModal::open(this);
  if (!sheet_) return;
  connect(sheet_, &FilterModal::applyRequested, this, [this] {
    // The ids are read when Apply is pressed, not when the sheet opens, so they carry the latest
    // choices.
    const NewsFilterIds ids = newsFilterIds(filter_->state());
    // The sheet stays open beneath the filtered page; back returns to it.
    router().pushNamed(QStringLiteral("news-filter"),
                       {{QStringLiteral("institution"), ids.institution}, {QStringLiteral("category"), ids.category}});
  });
}
