/*
 * Builds the store front once and afterwards only passes new feed states to its two material
 * strips. The constructor asks for data first, then lays out the title, the card row and two
 * sections made by one local lambda, and subscribes to the feed last. Both strips share the one
 * feed bloc and pick their part by key. Without a feed bloc the page still stands, with strips
 * holding a default state.
 */
#include "features/store/presentation/pages/store_page_desktop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/di/look_up.h"
#include "core/router/navigation.h"
#include "features/home/presentation/bloc/home_page_feed_bloc.h"
#include "features/home/presentation/widgets/material_feeds.h"
#include "features/store/presentation/bloc/store_data_bloc.h"
#include "features/store/presentation/pages/product_details_page.h"
#include "features/store/presentation/widgets/store_box_card.h"
#include "features/store/presentation/widgets/store_look.h"

StorePageDesktop::StorePageDesktop(QWidget* parent) : QWidget(parent), feed_(lookUp<HomePageFeedBloc>(parent)) {
  setObjectName(QStringLiteral("StorePageDesktop"));
  const ThemeData& theme = kitTheme(parent);
  if (feed_) feed_->add(FetchHomePageFeed{});
  // Any state other than StoreDataLoaded, a failed load included, asks again. The page does not
  // keep the catalogue.
  if (auto catalogue = lookUp<StoreDataBloc>(parent);
      catalogue && !std::holds_alternative<StoreDataLoaded>(catalogue->state()))
    catalogue->add(FetchStoreData{});

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("storeScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);
  QLabel* title = storeLabel(QStringLiteral("Store"), storeFont(this, 24, 600), theme.roles.strongText, content);
  title->setObjectName(QStringLiteral("storeTitle"));
  column->addWidget(title);

  auto* cardRow = new QWidget(content);
  cardRow->setObjectName(QStringLiteral("storeCardRow"));
  cardRow->setFixedHeight(kCardRowHeight);
  auto* cardLayout = new QHBoxLayout(cardRow);
  cardLayout->setContentsMargins(0, 0, 0, 0);
  // The card is made with the page as its argument and then moved under the row, whose fixed
  // height bounds it.
  card_ = StoreBoxCard::whatsapp(this);
  card_->setParent(cardRow);
  cardLayout->addWidget(card_);
  column->addWidget(cardRow);

  // Captures locals by reference, which is sound only because it is called inside this
  // constructor. The new button and strip are handed back through the two pointer arguments.
  const auto section = [&](const QString& heading, const QString& feedKey, const char* route, QPushButton** viewAll,
                           MaterialFeeds** strip) {
    auto* head = new QHBoxLayout;
    QLabel* label = storeLabel(heading, storeFont(this, 18, 600), theme.roles.strongText, content);
    label->setObjectName(QStringLiteral("storeSectionTitle"));
    head->addWidget(label);
    head->addStretch(1);
    auto* all = new QPushButton(QStringLiteral("View All"), content);
    all->setObjectName(QStringLiteral("storeViewAll"));
    all->setFlat(true);
    all->setCursor(Qt::PointingHandCursor);
    all->setFont(storeFont(this, 14, 600));
    all->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 0; }").arg(kitCss(theme.brand())));
    // The click comes after the constructor has returned, so route is captured by value; it points
    // to a string literal, which lives as long as the program. With the page as context, the
    // connection ends with it.
    connect(all, &QPushButton::clicked, this,
            [this, route] { navigationOf(this).pushNamed(QString::fromLatin1(route)); });
    head->addWidget(all);
    column->addLayout(head);
    *viewAll = all;
    *strip = new MaterialFeeds(
        feed_ ? feed_->state() : HomePageFeedState{}, feedKey, [this] { fetchFeed(); }, content);
    (*strip)->setObjectName(feedKey == QLatin1String("materials") ? QStringLiteral("storeMaterials")
                                                                  : QStringLiteral("storePastQuestions"));
    column->addWidget(*strip);
  };
  // These two calls give the strip and button members their first values, since the header does
  // not initialise them.
  section(QStringLiteral("POST UTME Past Questions"), QStringLiteral("past_questions"), "store-past-questions",
          &pastQuestionsAll_, &pastQuestions_);
  section(QStringLiteral("Project Materials"), QStringLiteral("materials"), "project-materials", &materialsAll_,
          &materials_);
  // Takes up spare height, so the sections stay at the top in a tall window.
  column->addStretch(1);
  scroll->setWidget(content);
  page->addWidget(scroll);

  // Connected after both sections exist, because followFeed() uses both strips without a check.
  // Each strip was already given the feed's state when it was made.
  if (feed_) connect(feed_.get(), &StateNotifier::changed, this, &StorePageDesktop::followFeed);
}

// The strips receive this as their callback; without a feed bloc it does nothing.
void StorePageDesktop::fetchFeed() {
  if (feed_) feed_->add(FetchHomePageFeed{});
}

// feed_ needs no null check here, as the connection is made only when it is set.
void StorePageDesktop::followFeed() {
  pastQuestions_->setFeedState(feed_->state());
  materials_->setFeedState(feed_->state());
}

void StorePageDesktop::openWhatsappDetails() {
  // The details page takes its id as decimal text. The category "whatsapp" is not "default", so it
  // gets the 191 pixel banner and the stock pill.
  openProductDetailsSheet(this, QString::number(StoreBoxCard::kWhatsappItem), QStringLiteral("whatsapp"));
}
