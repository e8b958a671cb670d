// The group directory, the groups tab, the cards and the create-group page over the demo group
// service: what each request carries (search, filter and next page keep the whole query), the
// search's wait on a hand-driven timer, the cards' join, and the create form's checks and parts.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>

#include "core/common/search_debouncer.h"
#include "core/common/widgets/choice/searchable_choice_dropdown.h"
#include "core/common/widgets/choice/searchable_choice_list.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/modal/filters/filter_group_modal.h"
#include "core/common/widgets/modal/photo_modal.h"
#include "core/common/widgets/rounded_button.h"
#include "core/platform/platform_channels.h"
#include "engine/messenger.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/groups/presentation/pages/create_group.h"
#include "features/groups/presentation/pages/group_tab_page.h"
#include "features/groups/presentation/pages/groups_desktop.h"
#include "features/groups/presentation/pages/groups_page_layout.h"
#include "features/groups/presentation/widgets/group_card.h"
#include "features/groups/presentation/widgets/group_page_parts.h"
#include "group_rig.h"
#include "support/fake_file_selector.h"
#include "support/hand_timer.h"
#include "support/planted_text.h"

namespace group_views_test {

using groups::CreateGroup;

// A list request as "offset=N" and the query fields it carries.
std::string described(const RecordedRequest& r) {
  std::string out = "offset=" + r.queryValue("offset").value_or("-");
  if (auto keyword = r.queryValue("keyword")) out += " keyword=" + *keyword;
  if (auto school = r.queryValue("school")) out += " school=" + *school;
  if (auto filter = r.queryValue("filter")) out += " filter=" + *filter;
  return out;
}

std::vector<std::string> listRequests(const GroupRig& rig) {
  std::vector<std::string> out;
  for (const RecordedRequest& r : rig.requests("GET", "/api/groups")) out.push_back(described(r));
  return out;
}

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// A directory page of its own, its search driven by a hand timer.
struct Directory {
  GroupRig& rig;
  HandTimer* timer = nullptr;
  GroupsDesktop* page = nullptr;

  explicit Directory(GroupRig& rig) : rig(rig) {
    auto hand = std::make_unique<HandTimer>();
    timer = hand.get();
    page = new GroupsDesktop(rig.scope, rig.groups, rig.filter, std::move(hand));
    page->setGeometry(0, 0, GroupsPageLayout::kLeftWidth, 720);
    page->show();
    page->raise();
  }
  ~Directory() { delete page; }

  QLineEdit* field() const { return page->searchField()->lineEdit(); }
  bool listed() const {
    return eventually([&] {
      const auto phase = page->listView()->phase();
      return phase == StatusListView::Phase::content || phase == StatusListView::Phase::empty;
    });
  }
  // Fires the search and waits for its request and its list.
  std::string search(GroupRig& r) {
    const std::size_t before = listRequests(r).size();
    timer->fire();
    if (!eventually([&] { return listRequests(r).size() == before + 1; })) return "no request";
    if (!eventually([&] { return std::holds_alternative<GroupLoaded>(r.groups->state()); })) return "no list";
    return listRequests(r).back();
  }
  QList<GroupCardBase*> cards() const { return page->findChildren<GroupCardBase*>(); }
};

GroupCardBase* cardOf(const QList<GroupCardBase*>& cards, qint64 id) {
  for (GroupCardBase* card : cards)
    if (card->data().group.id == id) return card;
  return nullptr;
}

TEST(GroupDirectory, SearchAndFilterEachKeepTheOthersChoices) {
  GroupRig rig;
  Directory dir(rig);
  ASSERT_TRUE(dir.listed());
  EXPECT_EQ(listRequests(rig), std::vector<std::string>{"offset=0"});

  // Two quick letters: one search, for both.
  QTest::keyClicks(dir.field(), QStringLiteral("Ma"));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(listRequests(rig).size(), 1u);
  EXPECT_EQ(dir.search(rig), "offset=0 keyword=Ma");
  // A cursor move counts as a change.
  dir.field()->setCursorPosition(0);
  EXPECT_TRUE(dir.timer->isActive());
  EXPECT_EQ(dir.search(rig), "offset=0 keyword=Ma");

  // A filter after a search keeps the keyword.
  dir.page->showFilterModal();
  FilterGroupModal* sheet = dir.page->filterSheet();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(eventually([&] { return !rig.filter->current().institutions.isEmpty(); }));
  for (const Institution& school : rig.filter->current().institutions)
    if (school.id == 3) rig.filter->setIntitution(school);
  rig.filter->setGSort(GroupSort::mostPopular);
  const std::size_t before = listRequests(rig).size();
  click(sheet->body()->findChild<RoundedButton*>(QStringLiteral("applyFilter")));
  ASSERT_TRUE(eventually([&] { return listRequests(rig).size() == before + 1; }));
  EXPECT_EQ(listRequests(rig).back(), "offset=0 keyword=Ma school=3 filter=most_popular");
  ASSERT_TRUE(eventually([&] { return rig.top() == nullptr; }));

  // A search after a filter keeps the institution and the sort.
  dir.field()->end(false);
  QTest::keyClicks(dir.field(), QStringLiteral("t"));
  EXPECT_EQ(dir.search(rig), "offset=0 keyword=Mat school=3 filter=most_popular");

  // A new directory page opens on the held query: its text, and the sheet's choices.
  {
    rig.filter->setGSort(GroupSort::newest);
    Directory again(rig);
    EXPECT_EQ(again.field()->text(), QStringLiteral("Mat"));
    EXPECT_FALSE(again.timer->isActive());
    ASSERT_TRUE(eventually([&] {
      const FormdataInitial now = rig.filter->current();
      return now.institution && now.institution->id == 3 && now.gSort == GroupSort::mostPopular;
    }));
  }

  // Closing the sheet changes nothing; clearing the field searches with an empty keyword.
  dir.page->showFilterModal();
  ASSERT_NE(dir.page->filterSheet(), nullptr);
  rig.filter->setGSort(GroupSort::allKelvora);
  emit dir.page->filterSheet()->closeRequested();
  dir.field()->clear();
  EXPECT_EQ(dir.search(rig), "offset=0 keyword= school=3 filter=most_popular");
}

// Read to its third page, left under three pages and built again on the way back, the directory
// comes back where it was; a new search or filter there then asks only its first page and shows
// its top.
TEST(GroupDirectory, ANewSearchOrFilterAfterComingBackAsksOnlyItsFirstPageAndShowsTheTop) {
  for (const bool filter : {false, true}) {
    SCOPED_TRACE(filter ? "a filter" : "a search");
    GroupRig rig;
    rig.router->push(QStringLiteral("/groups"));
    QPointer<GroupsDesktop> left = shownPage<GroupsDesktop>(rig.window.get());
    ASSERT_NE(left, nullptr);
    // Down to the end again and again, as the student scrolls, until the third page came.
    ASSERT_TRUE(eventually([&] {
      QScrollBar* bar = left->listView()->list()->verticalScrollBar();
      bar->setValue(bar->maximum());
      return left->groups().size() == DemoGroupRoutes::kGroupCount &&
             left->listView()->footRow()->mode() == ListFootRow::Mode::end;
    })) << left->groups().size()
        << " groups";
    ASSERT_TRUE(settled(rig.window.get()));
    left->listView()->list()->verticalScrollBar()->setValue(700);
    ASSERT_EQ(left->listView()->list()->verticalScrollBar()->value(), 700);

    for (const char* location : {"/about", "/contact", "/contact-form"}) rig.router->push(QLatin1String(location));
    ASSERT_TRUE(eventually([&] { return left.isNull(); }));
    for (int back = 0; back < 3; ++back) rig.router->pop();
    QPointer<GroupsDesktop> page = shownPage<GroupsDesktop>(rig.window.get());
    ASSERT_NE(page, nullptr);
    QScrollBar* bar = page->listView()->list()->verticalScrollBar();
    ASSERT_TRUE(eventually([&] {
      return page->listView()->list()->rowCount() == DemoGroupRoutes::kGroupCount && bar->value() == 700;
    })) << page->listView()->list()->rowCount()
        << " rows at " << bar->value();
    ASSERT_TRUE(settled(rig.window.get()));
    const std::size_t asked = listRequests(rig).size();

    if (filter) {
      page->showFilterModal();
      FilterGroupModal* sheet = page->filterSheet();
      ASSERT_NE(sheet, nullptr);
      rig.filter->setGSort(GroupSort::mostPopular);
      click(sheet->body()->findChild<RoundedButton*>(QStringLiteral("applyFilter")));
    } else {
      // Every demo group has a "c" in its title ("Practice", "Circle"): the search finds all three
      // pages again.
      page->searchField()->lineEdit()->setFocus();
      QTest::keyClicks(page->searchField()->lineEdit(), QStringLiteral("c"));
    }
    ASSERT_TRUE(eventually([&] {
      return listRequests(rig).size() == asked + 1 && std::holds_alternative<GroupLoaded>(rig.groups->state());
    }));
    ASSERT_TRUE(settled(rig.window.get()));
    EXPECT_EQ(listRequests(rig).size(), asked + 1) << listRequests(rig).back();
    EXPECT_EQ(rig.requests("GET", "/api/groups").back().queryValue("offset").value_or("-"), "0");
    EXPECT_EQ(page->listView()->list()->rowCount(), static_cast<int>(GroupBloc::kPageSize));
    EXPECT_EQ(bar->value(), 0);
  }
}

TEST(GroupDirectory, NextPagesKeepTheQueryAndTheEndOfTheListAsksNothing) {
  GroupRig rig;
  Directory dir(rig);
  ASSERT_TRUE(dir.listed());
  QTest::keyClicks(dir.field(), QStringLiteral("group"));
  EXPECT_EQ(dir.search(rig), "offset=0 keyword=group");
  ASSERT_TRUE(eventually([&] { return dir.page->groups().size() == 22; }));
  EXPECT_EQ(dir.page->listView()->footRow()->mode(), ListFootRow::Mode::loading);

  // A create's outcome left in the holder does not stop the list on show from going on; after a
  // create the holder starts the list afresh.
  {
    const std::size_t asked = listRequests(rig).size();
    rig.groups->add(GroupCreateEvent{QString(), QString(), std::nullopt, GroupType::open, true, true, std::nullopt});
    ASSERT_TRUE(eventually([&] { return std::holds_alternative<GroupActionFailure>(rig.groups->state()); }));
    emit dir.page->listView()->nextRequested();
    ASSERT_TRUE(eventually([&] { return listRequests(rig).size() == asked + 1; }));
    EXPECT_EQ(listRequests(rig).back(), "offset=0 keyword=group");
    ASSERT_TRUE(eventually([&] { return std::holds_alternative<GroupLoaded>(rig.groups->state()); }));
    EXPECT_EQ(dir.page->groups().size(), 22);
  }

  emit dir.page->listView()->nextRequested();
  ASSERT_TRUE(eventually([&] { return dir.page->groups().size() > 22; }));
  EXPECT_EQ(listRequests(rig).back(), "offset=22 keyword=group");
  ASSERT_TRUE(eventually([&] { return dir.page->listView()->footRow()->mode() == ListFootRow::Mode::end; }));
  EXPECT_EQ(dir.page->listView()->footRow()->text(), QStringLiteral("No more Data"));

  const std::size_t sent = listRequests(rig).size();
  emit dir.page->listView()->nextRequested();
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(listRequests(rig).size(), sent);
}

TEST(GroupDirectory, OpensTheFirstPageAfterTheAccountOpenedAGroup) {
  GroupRig rig;
  rig.groups->add(SetGroupsTemp2Details{GroupModel::fromJson(groupJson(4))});
  Directory dir(rig);
  ASSERT_TRUE(dir.listed());
  EXPECT_EQ(dir.page->listView()->phase(), StatusListView::Phase::content);
  EXPECT_EQ(dir.page->groups().size(), 22);
}

TEST(GroupCards, JoinedShowsInListsButNotOnTheHomeCardAndEveryJoinWaitsForAnyAction) {
  GroupRig rig;
  Directory dir(rig);
  auto* tab = new GroupTabPage(rig.scope, rig.featured, rig.groups);
  tab->setGeometry(400, 0, 398, 720);
  tab->show();
  ASSERT_TRUE(dir.listed());
  ASSERT_TRUE(eventually([&] { return tab->listView()->phase() == StatusListView::Phase::content; }));
  ASSERT_TRUE(eventually([&] { return cardOf(tab->findChildren<GroupCardBase*>(), 4) != nullptr; }));

  for (const QList<GroupCardBase*>& cards : {dir.cards(), tab->findChildren<GroupCardBase*>()}) {
    EXPECT_EQ(cardOf(cards, 1)->button()->text(), QStringLiteral("Joined"));
    EXPECT_EQ(cardOf(cards, 4)->button()->text(), QStringLiteral("Joined"));
    EXPECT_EQ(cardOf(cards, 2)->button()->text(), QStringLiteral("Join"));
    EXPECT_EQ(cardOf(cards, 2)->button()->size(), QSize(53, 34));
    EXPECT_EQ(cardOf(cards, 1)->button()->size(), QSize(70, 34));
  }
  const Group first = rig.groups->pages().rows().at(0);
  auto* home = new GroupCardDesktop(GroupCardData::of(first, false), rig.groups, rig.scope);
  home->move(820, 0);
  home->show();
  EXPECT_EQ(home->button()->text(), QStringLiteral("Join"));
  EXPECT_EQ(home->width(), 160);

  // While any join runs, every "Join" on screen is busy; "Joined" never is.
  rig.groupAction->holding = true;
  click(cardOf(dir.cards(), 2)->button());
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<GroupActionLoading>(rig.groups->state()); }));
  for (GroupCardBase* card : dir.cards() + tab->findChildren<GroupCardBase*>() + QList<GroupCardBase*>{home})
    EXPECT_EQ(card->button()->isLoading(), card->button()->text() == QStringLiteral("Join"))
        << card->data().title.toStdString();
  ASSERT_TRUE(eventually([&] { return !rig.groupAction->gates.empty() && rig.groupAction->gates[0]->hasWaiters(); }));
  rig.groupAction->gates[0]->open();
  ASSERT_TRUE(eventually([&] { return rig.snack() == QStringLiteral("You have joined the group"); }));
  EXPECT_FALSE(home->button()->isLoading());
  // The card turns "Joined" once the group is read again.
  ASSERT_TRUE(eventually([&] {
    GroupCardBase* card = cardOf(dir.cards(), 2);
    return card && card->button()->text() == QStringLiteral("Joined");
  }));
  delete home;
  delete tab;
}

// Fills the create form's text fields.
void fill(CreateGroup* page, const QString& title, const QString& description) {
  page->titleField()->setText(title);
  page->descriptionField()->setText(description);
}

// Opens the create page over the directory and waits for its sheet to come to rest.
CreateGroup* openCreate(GroupRig& rig, QWidget* context) {
  CreateGroup* page = CreateGroup::open(context);
  if (!eventually([&] { return rig.top() == page; })) return nullptr;
  return atRest(rig.window.get()) ? page : nullptr;
}

void pickPicture(GroupRig& rig, CreateGroup* page) {
  click(page->pictureArea());
  ASSERT_TRUE(eventually([&] { return page->photoModal() && page->photoModal()->isVisible(); }));
  ASSERT_TRUE(atRest(rig.window.get()));
  click(page->photoModal()->findChild<QWidget*>(QStringLiteral("galleryRow")));
  ASSERT_TRUE(eventually([&] { return rig.top() == page; }));
}

std::string part(const RecordedRequest& r, const std::string& name) {
  for (const RecordedPart& p : r.parts)
    if (p.name == name) return p.fileName.empty() ? p.content : "file " + p.fileName;
  return "none";
}

TEST(CreateGroupPage, ChecksTheFormSendsWhatWasChosenAndAnswersOnlyItsOwnCreate) {
  TestDir files;
  const QString picture = files.filePath(QStringLiteral("class.png"));
  QImage image(80, 60, QImage::Format_RGB32);
  image.fill(0x3366CC);
  ASSERT_TRUE(image.save(picture));
  FakeFileSelector selector;
  selector.file = picture;
  GroupRig rig;
  Directory dir(rig);
  ASSERT_TRUE(dir.listed());
  auto posts = [&] { return rig.requests("POST", "/api/groups/member/groups"); };

  CreateGroup* page = openCreate(rig, dir.page);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->emailSwitch()->isChecked());
  EXPECT_TRUE(page->phoneSwitch()->isChecked());
  EXPECT_EQ(page->groupType(), GroupType::open);
  click(page->submitButton());
  EXPECT_EQ(page->titleField()->shownError(), QStringLiteral("Name your Group is missing!"));
  EXPECT_EQ(page->descriptionField()->errorText(), QStringLiteral("Description is missing!"));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(posts().empty());

  // A title of blanks passes the check and goes out empty; the refusal keeps the form.
  fill(page, QStringLiteral("   "), QStringLiteral("  Revision on Saturdays  "));
  click(page->submitButton());
  ASSERT_TRUE(eventually([&] { return posts().size() == 1; }));
  EXPECT_EQ(part(posts()[0], "title"), "");
  EXPECT_EQ(part(posts()[0], "description"), "  Revision on Saturdays  ");
  ASSERT_TRUE(eventually([&] { return rig.snack() == QStringLiteral("The title and description are required"); }));
  EXPECT_EQ(rig.top(), page);
  EXPECT_EQ(page->descriptionField()->text(), QStringLiteral("  Revision on Saturdays  "));

  // A join that ends while the sheet is open neither closes it nor speaks here.
  click(cardOf(dir.cards(), 2)->button());
  ASSERT_TRUE(eventually([&] { return rig.snack() == QStringLiteral("You have joined the group"); }));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(rig.top(), page);

  // A chosen institution, a closed group, the e-mail hidden; a picture removed, another
  // pick cancelled: no picture goes.
  fill(page, QStringLiteral(" Chemistry Night Class "), QStringLiteral("Titration practice"));
  ASSERT_TRUE(eventually([&] { return page->institutionField()->isVisible(); }));
  SearchableChoiceList* schools = page->institutionField()->list();
  EXPECT_EQ(schools->searchField()->hint(), QStringLiteral("Search by acronym or title..."));
  page->institutionField()->openMenu();
  QTest::keyClicks(schools->searchField()->lineEdit(), QStringLiteral("unilag"));
  ASSERT_TRUE(eventually([&] { return !schools->visibleRows().isEmpty(); }));
  for (const ChoiceItem& row : schools->visibleRows())
    EXPECT_TRUE(row.text.contains(QStringLiteral("UNILAG"), Qt::CaseInsensitive)) << row.text.toStdString();
  const QString chosen = schools->visibleRows().at(0).key;
  schools->pickRow(0);
  click(page->closedBox());
  click(page->emailSwitch());
  pickPicture(rig, page);
  ASSERT_EQ(page->image(), std::optional<QString>(picture));
  click(page->removePictureButton());
  EXPECT_EQ(page->image(), std::nullopt);
  pickPicture(rig, page);
  selector.file.clear();
  pickPicture(rig, page);
  EXPECT_EQ(page->image(), std::nullopt);
  QPointer<CreateGroup> guarded(page);
  click(page->submitButton());
  ASSERT_TRUE(eventually([&] { return posts().size() == 2; }));
  const RecordedRequest sent = posts()[1];
  EXPECT_EQ(part(sent, "title"), "Chemistry Night Class");
  EXPECT_EQ(part(sent, "institution_id"), chosen.toStdString());
  EXPECT_EQ(part(sent, "group_type"), "closed");
  EXPECT_EQ(part(sent, "show_email"), "0");
  EXPECT_EQ(part(sent, "show_phone"), "1");
  EXPECT_EQ(part(sent, "image"), "none");
  // Its own success closes the sheet and reloads the member's groups from the first page.
  ASSERT_TRUE(eventually([&] { return rig.top() == nullptr; }));
  ASSERT_TRUE(eventually([&] { return !rig.requests("GET", "/api/groups/member/groups").empty(); }));
  EXPECT_EQ(rig.requests("GET", "/api/groups/member/groups").back().queryValue("offset"), "0");

  // No institution, a kept picture: no institution field, one file part.
  selector.file = picture;
  page = openCreate(rig, dir.page);
  ASSERT_NE(page, nullptr);
  fill(page, QStringLiteral("Physics Lab"), QStringLiteral("Circuits"));
  pickPicture(rig, page);
  click(page->submitButton());
  ASSERT_TRUE(eventually([&] { return posts().size() == 3; }));
  EXPECT_EQ(part(posts()[2], "institution_id"), "none");
  EXPECT_EQ(part(posts()[2], "image"), "file class.png");
  EXPECT_EQ(part(posts()[2], "show_email"), "1");
  EXPECT_EQ(part(posts()[2], "group_type"), "open");
}

// A group's title and a member's name are their members' own text: shown as written on every
// card, in the title's tooltip and in the member list, never laid out as markup.
TEST(GroupsShowMembersText, AsWrittenOnCardsTooltipsAndMemberRows) {
  const planted::PlantedTexts texts;
  GroupRig rig;
  for (const QString& text : texts.all()) {
    SCOPED_TRACE(text.toStdString());
    Group group = GroupModel::fromJson(groupJson(3));
    group.title = text;
    const std::vector<GroupCardBase*> cards{
        new GroupCard(GroupCardData::of(group, false), rig.groups, rig.scope),
        new GroupCardDesktop(GroupCardData::of(group, false), rig.groups, rig.scope)};
    for (GroupCardBase* card : cards) {
      card->show();
      card->resize(std::max(card->width(), card->minimumWidth()), 160);
      settleLayouts();
      EXPECT_TRUE(planted::readsAs(planted::shownText(card->titleLabel()), text))
          << planted::shownText(card->titleLabel()).toStdString();
      EXPECT_EQ(planted::shownToolTip(card->titleLabel()->toolTip()), text);
      delete card;
    }
    GroupMember member;
    member.id = 1;
    member.userId = 9;
    member.displayName = text;
    GroupMemberRow row(member);
    row.resize(900, 60);
    row.show();
    auto* name = row.findChild<QLabel*>(QStringLiteral("GroupMemberName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(planted::shownText(name), text);
  }
}

}  // namespace group_views_test
