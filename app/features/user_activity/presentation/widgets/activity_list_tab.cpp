/*
 * Keeps one member's activity list in step with two shared holders, the activity bloc and the app
 * data. The constructor subscribes to both, asks the bloc for the entries and renders once; a
 * later change in either holder calls render again. render gathers what matters to this tab into a
 * Shown snapshot, stops if that equals the one on show, and otherwise replaces the whole content
 * widget with a loader, a message or the cards made by cardFor. cards and message keep no lists of
 * their own but search that content widget.
 */
#include "features/user_activity/presentation/widgets/activity_list_tab.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/common/cubits/app_data_cubit.h"
#include "core/common/widgets/furniture/classified_ad_card.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/router/navigation.h"
#include "core/utils/date_utils.h"
#include "features/community_questions/presentation/pages/answers_page.h"
#include "features/user_activity/presentation/bloc/user_activity_bloc.h"
#include "features/user_activity/presentation/widgets/exam_taken_card.h"
#include "features/user_activity/presentation/widgets/user_comment_card.h"
#include "features/user_activity/presentation/widgets/user_news_card.h"
#include "features/user_activity/presentation/widgets/user_question_card.h"

// The constructor indexes this table with the numeric value of Kind, so the rows must keep the
// enum's order: Kind::exams is 3 and has to be the fourth row. The member pointer lets a caller
// read the matching total out of an ActivityStat without a switch of its own.
const QList<ActivityListTab::Row>& ActivityListTab::rows() {
  static const QList<Row> table{
      {Kind::comments, "Comments", &ActivityStat::total_news_comments, "comment", "CommentTab"},
      {Kind::news, "News Posted", &ActivityStat::total_news, "blog_new_post", "NewsTab"},
      {Kind::questions, "Questions Posted", &ActivityStat::total_faq, "faq_new_post", "QuestionTab"},
      {Kind::exams, "Exams", &ActivityStat::total_exams, "cbt_exam_completed", "ExamTab"},
      {Kind::adverts, "Adverts Posted", &ActivityStat::total_ads, "classified_new_post", "AdsTab"},
  };
  return table;
}

ActivityListTab::ActivityListTab(Kind kind, qint64 memberId, std::shared_ptr<UserActivityBloc> activity,
                                 std::shared_ptr<AppDataCubit> appData, QWidget* parent)
    : QWidget(parent),
      kind_(kind),
      memberId_(memberId),
      type_(QString::fromLatin1(rows().at(static_cast<int>(kind)).type)),
      activity_(std::move(activity)),
      appData_(std::move(appData)) {
  setObjectName(QString::fromLatin1(rows().at(static_cast<int>(kind)).name));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 8, 0, 0);
  column_->setSpacing(0);
  // Both subscriptions are made before the fetch is added, so a state change raised while adding
  // it is not missed. Passing this as the receiver ends them with the tab, although the shared
  // holders may live on.
  if (activity_) connect(activity_.get(), &StateNotifier::changed, this, &ActivityListTab::render);
  if (appData_) connect(appData_.get(), &StateNotifier::changed, this, &ActivityListTab::render);
  if (activity_) activity_->add(FetchUserActivities{memberId_, type_});
  // Gives the tab its first content without waiting for a signal, and also covers a tab created
  // without holders.
  render();
}

void ActivityListTab::render() {
  Shown now;
  if (activity_) {
    const UserActivityInitial& state = activity_->current();
    now.loading = state.activitiesLoadingFor(memberId_, type_);
    now.error = state.activitiesErrorFor(memberId_, type_);
    now.activities = state.activitiesFor(memberId_, type_);
  }
  // Without an app data holder the author is worked out from an initial state, so the cards still
  // get an author to show.
  const ActivityAuthor author =
      appData_ ? ActivityAuthor::of(appData_->state(), memberId_) : ActivityAuthor::of(AppDataInitial{}, memberId_);
  now.image = author.imageUrl;
  now.name = author.name;
  now.username = author.username;
  // shown_ has no value before the first render, so that call builds content even when the
  // snapshot equals a default Shown. With no bloc, for instance, nothing is loading, there is no
  // error and the list is empty, which gives the empty text.
  if (shown_ && *shown_ == now) return;
  shown_ = now;

  // The old content is hidden at once but destroyed only from the event loop, since render runs in
  // answer to signals and a card in that content could still be handling an event.
  if (content_) {
    column_->removeWidget(content_);
    content_->hide();
    content_->deleteLater();
  }
  auto* content = new QWidget(this);
  content_ = content;
  auto* list = new QVBoxLayout(content);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  // Equal stretches above and below centre the widget vertically, and the minimum height of 160
  // keeps a lone spinner or line of text from collapsing the tab.
  auto centred = [&](QWidget* widget) {
    list->addStretch(1);
    list->addWidget(widget, 0, Qt::AlignHCenter);
    list->addStretch(1);
    content->setMinimumHeight(160);
  };
  auto text = [&](const QString& message) {
    auto* label = new QLabel(message, content);
    label->setObjectName(QStringLiteral("ActivityListMessage"));
    // Any markup inside an error message is shown as typed instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    kitFollowLook(
        label, [label] { label->setStyleSheet(QStringLiteral("color: %1;").arg(kitTheme(label).onSurface().name())); });
    return label;
  };
  // The order of the tests decides what wins: loading hides an earlier error, and an error is
  // tested before the empty list, so a failed request without entries shows its failure and not
  // "No activities found".
  if (now.loading) {
    showing_ = Showing::loading;
    centred(new Loader(content));
  } else if (!now.error.isEmpty()) {
    showing_ = Showing::failure;
    centred(text(now.error));
  } else if (now.activities.isEmpty()) {
    showing_ = Showing::empty;
    centred(text(QStringLiteral("No activities found")));
  } else {
    showing_ = Showing::entries;
    for (const ActivityItemPtr& item : now.activities) {
      QWidget* card = cardFor(item, author, content);
      if (!card) continue;  // an entry of another kind
      // This mark is how cards tells entries from other children. It also relies on each card
      // having content as its direct parent, which the nested margin layouts leave unchanged.
      card->setProperty("activityCard", true);
      auto* margin = new QVBoxLayout;
      margin->setContentsMargins(12, 0, 12, 12);
      margin->addWidget(card);
      list->addLayout(margin);
    }
    list->addSpacing(100);
  }
  column_->addWidget(content);
}

// Makes the card for one entry, with parent as its owner. Each case casts the entry to the class
// its tab expects, and a mismatch gives null, which render skips.
QWidget* ActivityListTab::cardFor(const ActivityItemPtr& item, const ActivityAuthor& author, QWidget* parent) {
  switch (kind_) {
    case Kind::comments: {
      const auto* entry = dynamic_cast<const CommentActivity*>(item.get());
      if (!entry) return nullptr;
      auto* card = new UserCommentCard(formatDate(entry->created_at), entry->title, entry->post,
                                       entry->comment.value_or(QString()), author, parent);
      // A comment leads to what it was written on: a question's answers, ready for another, or
      // the news post; other items have no page here.
      const QString postId = QString::number(entry->post.id);
      if (entry->commentable_type == QStringLiteral("question")) {
        // The question goes along, to stand at the top of its answers.
        const QString title = entry->post.title.value_or(QString());
        const QString text = entry->post.question.value_or(QString());
        // With the title "Osmosis" and the text "What is it?" both are passed on as they are.
        // Without a title the text moves up into the title's place and the second field stays
        // empty, so the same words do not appear twice.
        const AnsweredQuestion question{title.isEmpty() ? text : title, title.isEmpty() ? QString() : text, QString(),
                                        QString()};
        // The callback captures copies of the id and question, not the entry, so it does not
        // depend on the entry's lifetime. The card pointer gives navigationOf a widget to start
        // from.
        card->setOnTap([card, postId, question] {
          navigationOf(card).pushNamed(
              QStringLiteral("question-answers"),
              {{QStringLiteral("id"), postId}, {QStringLiteral("answer"), QStringLiteral("true")}}, {},
              QVariant::fromValue(question));
        });
      } else if (entry->commentable_type == QStringLiteral("blog")) {
        card->setOnTap([card, postId] {
          navigationOf(card).pushNamed(QStringLiteral("news-details"), {{QStringLiteral("id"), postId}});
        });
      }
      return card;
    }
    case Kind::news: {
      const auto* entry = dynamic_cast<const NewsActivity*>(item.get());
      if (!entry) return nullptr;
      auto* card = new UserNewsCard(entry->title, formatDate(entry->published_at), entry->image, author, parent);
      const QString id = QString::number(entry->id);
      card->setOnTap([card, id] {
        navigationOf(card).pushNamed(QStringLiteral("news-details"), {{QStringLiteral("id"), id}});
      });
      return card;
    }
    case Kind::questions: {
      const auto* entry = dynamic_cast<const QuestionActivity*>(item.get());
      return entry ? new UserQuestionCard(*entry, author, parent) : nullptr;
    }
    case Kind::exams: {
      const auto* entry = dynamic_cast<const ExamActivity*>(item.get());
      return entry ? new ExamTakenCard(*entry, author, parent) : nullptr;
    }
    case Kind::adverts: {
      const auto* entry = dynamic_cast<const ClassifiedAd*>(item.get());
      if (!entry) return nullptr;
      // Unlike the comment and news cards, an advert gets no tap callback here and does not take
      // the author.
      auto* card =
          new ClassifiedAdCard(entry->title, entry->price, entry->location, formatDate(entry->created_at), parent);
      return card;
    }
  }
  return nullptr;
}

QList<QWidget*> ActivityListTab::cards() const {
  QList<QWidget*> found;
  if (!content_) return found;
  // Children are found in the order they were created, which is the order of the entries.
  for (QWidget* card : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (card->property("activityCard").toBool()) found << card;
  return found;
}

QString ActivityListTab::message() const {
  if (!content_) return {};
  // The label is made only for a failure or an empty list, so while loading or showing entries the
  // search finds nothing and the result is an empty string.
  auto* label = content_->findChild<QLabel*>(QStringLiteral("ActivityListMessage"), Qt::FindDirectChildrenOnly);
  return label ? label->text() : QString();
}
