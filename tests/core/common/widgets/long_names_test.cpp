// A name or title as long as the service's record bound (256 KB), in the places that show it on a
// line or a few (list rows, cards, author lines, sheet headers) and in their tooltips: what reaches
// the labels is cut to the kit's bound, while an ordinary name shows exactly as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

#include "core/common/widgets/button.h"
#include "core/common/widgets/cards/news_card.h"
#include "core/common/widgets/fields/check_list.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/info/info_list.h"
#include "core/utils/member_text.h"
#include "features/chat/presentation/widgets/conversations.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/comment/presentation/widgets/reply_card.h"
#include "features/community_questions/presentation/pages/answers_page.h"
#include "features/community_questions/presentation/widgets/user_ans_card.h"
#include "features/events/presentation/widgets/event_cards.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/groups/presentation/widgets/group_card.h"
#include "features/groups/presentation/widgets/group_page_parts.h"
#include "features/my_account/presentation/cubit/action_cubit.h"
#include "features/my_account/presentation/cubit/block_cubit.h"
#include "features/my_account/presentation/widgets/comment_notification_card.h"
#include "features/my_account/presentation/widgets/friend_request_list.h"
#include "features/my_account/presentation/widgets/group_list.h"
#include "features/my_account/presentation/widgets/performance_card.h"
#include "features/my_account/presentation/widgets/user_list.h"
#include "features/ranking/presentation/pages/leadersboard_page.h"
#include "features/ranking/presentation/widgets/rank_card.h"
#include "features/settings/presentation/pages/users_settings.h"
#include "features/study/presentation/pages/notes/note_title_bar.h"
#include "features/user_activity/presentation/widgets/activity_card_parts.h"
#include "support/planted_text.h"
#include "support/settle.h"

namespace long_names_test {

// 256 KB of a name's words.
QString recordLongName() {
  QString name;
  // Whole names are added until 262,144 characters are reached, so the result can run over by part
  // of one name. The changing number, 0 to 99, and the spaces give it places to wrap.
  for (int i = 0; name.size() < 256 * 1024; ++i) name += QStringLiteral("Adaeze Obi%1 ").arg(i % 100);
  return name;
}

// Null when the place has no label of that name. textOf() and tipOf() accept that, so callers need
// no check of their own.
QLabel* labelOf(const QWidget* place, const char* objectName) {
  return place->findChild<QLabel*>(QString::fromLatin1(objectName));
}

// What a place shows of a name: each text with the form an ordinary name takes there ("%1" is the
// name).
struct Shown {
  // The text as read from the widget after layout.
  QString text;
  // The pattern that text must match for an ordinary name: "@%1" stands for "@Ada Obi". Its length
  // also enters the limit for a long name, as the place's own words are not part of the cut.
  QString form;
};
using Reader = std::function<std::vector<Shown>()>;
// A place built with `name` under `parent`, and how to read what it shows once laid out.
struct Place {
  const char* name;
  // Makes the widgets as children of the parent, which owns them, and returns the reader. The
  // reader holds plain pointers to them, so it may be called only while the parent is alive.
  std::function<Reader(const QString& name, QWidget* parent)> build;
};

// A missing label becomes a text that fits no form, so a renamed or removed label fails the
// comparison with a readable message instead of crashing the test.
Shown textOf(const QLabel* label, const QString& form = QStringLiteral("%1")) {
  return {label ? label->text() : QStringLiteral("(no label)"), form};
}
// What the tooltip shows: a long one goes as a paragraph, so that it wraps.
Shown tipOf(const QLabel* label, const QString& form = QStringLiteral("%1")) {
  return {label ? planted::shownToolTip(label->toolTip()) : QStringLiteral("(no label)"), form};
}

// The table of places. Each builder puts the name into the data that its widgets take, and its
// reader is called later, after layout, because an elided label's text depends on the width it was
// given. The blocs and cubits are made with null dependencies: the test builds and reads but
// presses nothing.
std::vector<Place> places() {
  return {
      {"a row of the conversation list",
       [](const QString& name, QWidget* parent) -> Reader {
         ConversationRow row;
         row.name = name;
         row.message = QStringLiteral("See you in class");
         auto* place = new Conversations(row, parent);
         // The pointer is captured by value, as the local variable is gone by the time the reader
         // runs.
         return [=] { return std::vector<Shown>{textOf(labelOf(place, "ConversationName"))}; };
       }},
      {"a comment's author line",
       [](const QString& name, QWidget* parent) -> Reader {
         comments::Comment comment;
         comment.id = 1;
         comment.comment = QStringLiteral("<p>Use the second equation.</p>");
         comment.postedBy.displayName = name;
         auto* place = new CommentCard(comment, nullptr, parent);
         return [=] { return std::vector<Shown>{textOf(labelOf(place, "commentAuthorName"))}; };
       }},
      {"a leaderboard row and the member's history sheet",
       [](const QString& name, QWidget* parent) -> Reader {
         Ranking row;
         row.username = name;
         auto* card = new RankCard(row, 4, parent);
         // No member number: the sheet shows the name and asks the service nothing.
         auto* sheet =
             new LeadersboardDetailsPage(QStringLiteral("none"), QVariantMap{{QStringLiteral("username"), name}},
                                         parent, std::make_shared<RankingBloc>(nullptr, nullptr), nullptr);
         return [=] {
           // The sheet shows the same name twice, once plain and once as a handle, so the second
           // text is expected with an "@" in front.
           return std::vector<Shown>{textOf(card->nameLabel()), textOf(sheet->nameLabel()),
                                     textOf(sheet->handleLabel(), QStringLiteral("@%1"))};
         };
       }},
      {"a follower, a friend request and a blocked member",
       [](const QString& name, QWidget* parent) -> Reader {
         auto action = std::make_shared<ActionCubit>(nullptr, nullptr);
         auto* follower = new UserList(UserListData{name, QString(), 4, false}, action, parent);
         User sender;
         sender.userId = 4;
         // The long name is the first name, with an ordinary last name behind it. That tests the
         // joined text, "Ada Obi Eze" for the ordinary name, where cutting must apply to the parts
         // put together as shown.
         sender.firstName = name;
         sender.lastName = QStringLiteral("Eze");
         sender.username = name;
         auto* request = new FriendRequestList(
             sender, false, [](const QString&) {}, action, parent);
         BlockedUser blocked;
         blocked.targetUser.userId = 5;
         blocked.targetUser.displayName = name;
         auto* blockedRow =
             new UserBlockedList(blocked, std::make_shared<BlockCubit>(nullptr, nullptr, nullptr), parent);
         return [=] {
           const QString full = QStringLiteral("%1 Eze");
           const QString handle = QStringLiteral("@%1");
           // The request row is read four times, text and tooltip of both its labels: a label that
           // is cut while its tooltip carries the whole record would still fail.
           return std::vector<Shown>{
               textOf(labelOf(follower, "UserListName")), textOf(request->nameLabel(), full),
               tipOf(request->nameLabel(), full),         textOf(request->usernameLabel(), handle),
               tipOf(request->usernameLabel(), handle),   textOf(labelOf(blockedRow, "blockedName"))};
         };
       }},
      {"a group's cards, the member's groups, a group's member and its admin",
       [](const QString& name, QWidget* parent) -> Reader {
         // One bloc serves both cards, which are the narrow and the desktop form of the same group
         // and are built from equal data.
         auto groups = std::make_shared<GroupBloc>(nullptr, nullptr, nullptr, nullptr);
         Group group;
         group.id = 1;
         group.title = name;
         group.slug = QStringLiteral("physics");
         auto* card = new GroupCard(GroupCardData::of(group, false), groups, parent);
         auto* desktop = new GroupCardDesktop(GroupCardData::of(group, false), groups, parent);
         auto* mine = new GroupList(name, 3, QStringLiteral("approved"), QString(), QString(), {}, false, parent);
         GroupMember member;
         member.userId = 4;
         member.displayName = name;
         auto* row = new GroupMemberRow(member, parent);
         User admin;
         admin.userId = 5;
         admin.displayName = name;
         auto* block = new GroupAdminBlock(admin, parent);
         return [=] {
           return std::vector<Shown>{textOf(card->titleLabel()),
                                     tipOf(card->titleLabel()),
                                     textOf(desktop->titleLabel()),
                                     tipOf(desktop->titleLabel()),
                                     textOf(labelOf(mine, "GroupListTitle")),
                                     textOf(labelOf(row, "GroupMemberName")),
                                     textOf(labelOf(block, "GroupAdminName")),
                                     tipOf(labelOf(block, "GroupAdminName"))};
         };
       }},
      {"a community question's card and its answers' page",
       [](const QString& name, QWidget* parent) -> Reader {
         SchoolQuestion question;
         question.questionId = 1;
         question.title = QStringLiteral("What is the cut-off mark for Law?");
         question.datePosted = QStringLiteral("2 days ago");
         // The name goes into two fields, the member's and the item's, since the card shows them
         // in separate labels and either could be the one left uncut.
         question.displayName = name;
         question.itemTitle = name;
         auto* card = new UserAnsCard(question, parent);
         auto* page = new AnswersPage(QStringLiteral("1"), QStringLiteral("false"), nullptr, nullptr, parent);
         // The page is built without its question, which is handed over afterwards; the byline
         // joins the name and the date, so the ordinary form is "Ada Obi · 2 days ago".
         page->setQuestion(AnsweredQuestion{question.title, QString(), name, question.datePosted});
         return [=] {
           return std::vector<Shown>{textOf(labelOf(card, "UserAnsCardName")), textOf(labelOf(card, "UserAnsCardTag")),
                                     textOf(labelOf(page, "answersQuestionByline"), QStringLiteral("%1 · 2 days ago"))};
         };
       }},
      {"an activity's author and an exam card's member",
       [](const QString& name, QWidget* parent) -> Reader {
         ActivityAuthor author;
         author.name = name;
         auto* row = new ActivityAuthorRow(author, 20, QString(), QString(), parent);
         PerformanceCard::Params params;
         params.type = QStringLiteral("JAMB");
         params.userName = name;
         auto* card = new PerformanceCard(params, nullptr, {}, parent);
         return [=] { return std::vector<Shown>{textOf(row->nameLabel()), textOf(card->userLabel())}; };
       }},
      {"a news card and an event card",
       [](const QString& name, QWidget* parent) -> Reader {
         auto* news = new NewsCard(1, name, QStringLiteral("Admissions"), QStringLiteral("1 day ago"), QString(),
                                   std::nullopt, parent);
         Event event;
         event.id = 1;
         event.title = name;
         auto* card =
             new event_main::EventCard(name, QStringLiteral("2026-05-01"), QStringLiteral("open-day"), event, parent);
         return [=] {
           // The event's title is checked in its tooltip as well as on the card; for the news card
           // the title label alone is read.
           return std::vector<Shown>{textOf(labelOf(news, "newsCardTitle")), textOf(card->titleLabel()),
                                     tipOf(card->titleLabel())};
         };
       }},
      {"a note's title bar",
       [](const QString& name, QWidget* parent) -> Reader {
         auto* bar = new NoteTitleBar(name, false, parent);
         // The tooltip alone is read here, so this entry says nothing about the text of the bar's
         // title.
         return [=] { return std::vector<Shown>{tipOf(bar->titleLabel())}; };
       }},
      {"a reply's author line and date",
       [](const QString& name, QWidget* parent) -> Reader {
         // The long text is passed in two places, and both the author's name and the date are
         // read: a date arrives as text too and can be just as long.
         auto* card = new ReplyCard(QStringLiteral("<p>Agreed.</p>"), name, 0, 0, 7, QString(), name, 1, {}, false,
                                    nullptr, parent);
         return [=] {
           return std::vector<Shown>{textOf(labelOf(card, "commentAuthorName")), textOf(labelOf(card, "replyDate"))};
         };
       }},
      {"an about row's caption (a member's schooling status and department)",
       [](const QString& name, QWidget* parent) -> Reader {
         auto* row = new InfoList(QByteArray(), QStringLiteral("Government College"), name, parent);
         return [=] { return std::vector<Shown>{textOf(labelOf(row, "label"))}; };
       }},
      {"a row of a picker (a news category)",
       [](const QString& name, QWidget* parent) -> Reader {
         auto* row = new CheckList(
             name, false, Type::radio, [] {}, parent);
         // The row hands over the text it shows, not a label, so the pair is written out directly
         // instead of going through textOf().
         return [=] { return std::vector<Shown>{{row->shownLabel(), QStringLiteral("%1")}}; };
       }},
      {"a comment notification's message",
       [](const QString& name, QWidget* parent) -> Reader {
         comments_notifications::CommentData data;
         data.id = 1;
         data.comment.commentable.title = QStringLiteral("Speed");
         // The member's own words are the long part here, while the title beside them stays short,
         // so a failure points at the comment.
         data.comment.comment = name;
         auto* card = new CommentNotificationCard(data, false, 0, {}, true, parent);
         return [=] {
           return std::vector<Shown>{textOf(labelOf(card, "notificationMessage")),
                                     tipOf(labelOf(card, "notificationMessage"))};
         };
       }},
  };
}

// Every place is built twice, in a window of its own. The ordinary name must come out exactly,
// which keeps the cut from touching everyday text; the record-long one is held to a limit and to
// its beginning, since where it is cut may differ between places.
TEST(LongNames, APlaceShowsAnOrdinaryNameAsBeforeAndARecordLongOneCut) {
  const QString ordinary = QStringLiteral("Ada Obi");
  const QString huge = recordLongName();
  for (const Place& place : places()) {
    SCOPED_TRACE(place.name);
    // The ordinary name comes first, so a place that is wrong in its wording fails there, apart
    // from any question of length.
    for (const QString& name : {ordinary, huge}) {
      QWidget window;
      window.resize(1280, 720);
      // Building comes before the layout exists: the parts are simply children of the window until
      // the loop below puts them into the column.
      const Reader read = place.build(name, &window);
      // Each part as wide as a list's row: elided labels take their lines there.
      auto* column = new QVBoxLayout(&window);
      // Direct children only: taking the labels nested inside a card as well would pull them out
      // of it and into the column.
      for (QWidget* part : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) column->addWidget(part);
      window.show();
      ASSERT_TRUE(settled(&window));
      // However long the name, the place fits the window's width: nothing it holds (a follow
      // button, the time) is pushed out of sight.
      EXPECT_LE(window.width(), 1280);
      // Read after the window has settled, when elided labels have their final text.
      for (const Shown& part : read()) {
        if (name == ordinary) {
          // For the form "%1 Eze" this asks for exactly "Ada Obi Eze", with no mark or ellipsis
          // added.
          EXPECT_EQ(part.text, part.form.arg(ordinary));
        } else {
          // The start of the name, within the bound (besides the place's own words, the "…" and
          // the marks that isolate a name): never the whole record.
          EXPECT_LE(part.text.size(), kShortTextCut + part.form.size() + 3) << part.form.toStdString();
          // A limit on length alone would be met by an empty label or a lone "…"; the first word
          // of the name shows that its start was kept.
          EXPECT_TRUE(part.text.contains(QStringLiteral("Adaeze"))) << part.text.left(80).toStdString();
        }
      }
    }
  }
}

// The tooltip on show, QToolTip's own label.
QLabel* shownTip() {
  // QToolTip offers no access to its label, whose class is private to Qt, so it is found among the
  // top-level widgets by its class name. A hidden one left from an earlier tip does not count, and
  // the result is null when no tip is on show.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->inherits("QTipLabel")) return qobject_cast<QLabel*>(top);
  return nullptr;
}

TEST(LongNames, ALongNamesTooltipWrapsWithinTheScreen) {
  QString spaced;
  for (int i = 0; spaced.size() < 2000; ++i) spaced += QStringLiteral("Adaeze Obi%1 ").arg(i % 100);
  // Two names of exactly 2000 characters: one with spaces to break at, and one unbroken run of a
  // wide letter, which plain word wrapping would leave on a single line far wider than a screen.
  const std::vector<QString> names{spaced.left(2000), QString(2000, QLatin1Char('m'))};
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QWidget place;
  place.resize(400, 300);
  place.show();
  ASSERT_TRUE(settled(&place));
  for (const QString& name : names) {
    SCOPED_TRACE(name.left(12).toStdString());
    const QString tip = plainToolTip(name);
    QString shown = planted::shownToolTip(tip);
    // Zero-width spaces may be put in as places to break and are taken out before comparing. What
    // remains must equal the name in full: at this length the tooltip wraps and does not cut.
    EXPECT_EQ(shown.remove(QChar(0x200B)), name);
    QToolTip::showText(place.mapToGlobal(QPoint(20, 20)), tip, &place);
    QLabel* label = shownTip();
    // Stops here if no tip came up, as the lines below use the label.
    ASSERT_NE(label, nullptr);
    // In global coordinates, like the screen's rectangle, so the two can be compared directly. The
    // frame is included, because it too has to fit.
    const QRect at = label->frameGeometry();
    EXPECT_LE(at.width(), screen.width()) << "the tooltip is " << at.width() << " wide";
    // Across, within the screen (a tooltip of 2,000 letters is taller than a small screen).
    EXPECT_TRUE(at.left() >= screen.left() && at.right() <= screen.right())
        << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
    // On many lines, each within the tooltip.
    EXPECT_GT(at.height(), 3 * label->fontMetrics().lineSpacing());
    QToolTip::hideText();
  }
}

}  // namespace long_names_test
