// How long the UI thread stalls when a page opens with a 250 KB text from another member (the
// service's record bound is 256 KB; target under 100 ms): a partner's message among a
// conversation's bubbles, a community question under its answers, and a long answer's card; and
// "Read more" opening the whole message; a 256 KB name or title where a line or two shows it (a
// row of the conversation list, a comment's author line, a leaderboard row, group cards); a
// comment notification and the similar-questions sheet with a 250 KB text; a study material's title
// of 2, 8 and 250 KB on the home feed's strip and in the materials list (the card once cut it to
// three lines a character at a time, measuring again each time: 0.8 s at 2 KB, 15.7 s at 8 KB);
// the home's news column with a 250 KB category on its posts, and with a list thousands of posts
// long (the news pages share it); a material's school name of 250 KB on the home strip and in the
// materials list.
// For comparison, the same text laid out whole in one word-wrapped label, as those places once
// did: rich text (the message bubble) and plain text (the question). Each iteration builds the
// view in a fresh 1280 x 720 window, shows it, lays it out and paints it in one UI-thread turn,
// which a 1 ms timer measures as the longest gap between its ticks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "core/common/widgets/cards/material_card_slot.h"
#include "core/common/widgets/cards/news_card.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/di/provider_scope.h"
#include "core/theme/app_theme.h"
#include "features/chat/presentation/widgets/chat_bubble.h"
#include "features/chat/presentation/widgets/conversations.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/community_questions/presentation/bloc/school_question_bloc.h"
#include "features/community_questions/presentation/pages/answers_page.h"
#include "features/community_questions/presentation/widgets/questions_modal.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/groups/presentation/widgets/group_card.h"
#include "features/home/presentation/widgets/home_sections.h"
#include "features/home/presentation/widgets/material_feeds.h"
#include "features/my_account/presentation/widgets/comment_notification_card.h"
#include "features/news/presentation/bloc/news_bloc.h"
#include "features/ranking/presentation/widgets/rank_card.h"
#include "features/store/presentation/cubit/store_material_cubit.h"
#include "features/store/presentation/pages/materials_page.h"
#include "features/store/presentation/widgets/material_card.h"
#include "ui_stall_probe.h"
#include "widget_bench_main.h"

namespace {

QString longText(const QString& word) {
  QString text;
  for (int i = 0; text.size() < 250 * 1024; ++i) text += word + QString::number(i % 100) + QLatin1Char(' ');
  return text;
}

// A window at a student's 1280 x 720 in the light look, with `build` filling its column.
struct Window {
  QWidget window;
  QImage frame{1280, 720, QImage::Format_ARGB32_Premultiplied};

  explicit Window(const std::function<void(QWidget*, QVBoxLayout*)>& build) {
    const ThemeData theme = AppTheme::theme(false);
    window.setPalette(theme.palette);
    window.setFont(theme.font);
    window.setStyleSheet(theme.styleSheet);
    auto* scroll = new QScrollArea(&window);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    build(content, column);
    column->addStretch(1);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    window.resize(1280, 720);
    window.show();
    QApplication::sendPostedEvents();
    window.render(&frame);
  }
};

// The longest UI-thread stall while a window is built by `build`, shown, laid out and painted.
void measure(benchmark::State& state, const std::function<void(QWidget*, QVBoxLayout*)>& build) {
  qint64 longest = 0;
  for (auto _ : state) {
    UiStallProbe probe;
    std::unique_ptr<Window> window;
    QEventLoop loop;
    probe.start();
    QTimer::singleShot(5, &loop, [&] {
      window = std::make_unique<Window>(build);
      QTimer::singleShot(5, &loop, &QEventLoop::quit);
    });
    loop.exec();
    probe.stop();
    longest = std::max(longest, probe.longestMs());
    window.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["longest_stall_ms"] = double(longest);
}

Message message(qint64 id, qint64 sender, QString text) {
  Message m;
  m.id = id;
  m.senderUserId = sender;
  m.message = std::move(text);
  return m;
}

void BM_ConversationWithALongMessage(benchmark::State& state) {
  const QString text = longText(QStringLiteral("word"));
  measure(state, [&](QWidget* content, QVBoxLayout* column) {
    column->addWidget(new ChatBubble(message(1, 57, QStringLiteral("Did you do question 4?")), false, false, false,
                                     QString(), QString(), 57, content));
    column->addWidget(new ChatBubble(message(2, 57, text), false, false, false, QString(), QString(), 57, content));
    column->addWidget(new ChatBubble(message(3, 70, QStringLiteral("Thanks, reading it now")), true, false, true,
                                     QString(), QString(), 57, content));
  });
}
BENCHMARK(BM_ConversationWithALongMessage)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CommunityQuestionWithALongText(benchmark::State& state) {
  const QString body = longText(QStringLiteral("body"));
  measure(state, [&](QWidget* content, QVBoxLayout* column) {
    auto* page = new AnswersPage(QStringLiteral("2"), QStringLiteral("false"), nullptr, nullptr, content);
    page->setQuestion(AnsweredQuestion{QStringLiteral("A long question"), body, QStringLiteral("Ada Obi"), QString()});
    page->setMinimumHeight(700);
    column->addWidget(page);
  });
}
BENCHMARK(BM_CommunityQuestionWithALongText)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LongAnswerCard(benchmark::State& state) {
  comments::Comment answer;
  answer.id = 1;
  answer.comment = QStringLiteral("<p>") + longText(QStringLiteral("<b>answer</b>")) + QStringLiteral("</p>");
  answer.postedBy.displayName = QStringLiteral("Bola Ade");
  measure(state,
          [&](QWidget* content, QVBoxLayout* column) { column->addWidget(new CommentCard(answer, nullptr, content)); });
}
BENCHMARK(BM_LongAnswerCard)->Unit(benchmark::kMillisecond)->Iterations(5);

// A name as long as the service's record bound: 256 KB of letters and spaces.
QString longName() {
  QString name;
  for (int i = 0; name.size() < 256 * 1024; ++i) name += QStringLiteral("Ada Obi%1 ").arg(i % 100);
  return name;
}

void BM_ConversationListWithALongName(benchmark::State& state) {
  const QString name = longName();
  measure(state, [&](QWidget* content, QVBoxLayout* column) {
    for (const QString& partner : {QStringLiteral("Bola Ade"), name, QStringLiteral("Chidi Eze")}) {
      ConversationRow row;
      row.name = partner;
      row.time = QStringLiteral("2 minutes ago");
      row.status = ChatStatus::read;
      row.message = QStringLiteral("See you in class");
      column->addWidget(new Conversations(row, content));
    }
  });
}
BENCHMARK(BM_ConversationListWithALongName)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CommentWithALongAuthorName(benchmark::State& state) {
  comments::Comment comment;
  comment.id = 1;
  comment.comment = QStringLiteral("<p>Use the second equation of motion.</p>");
  comment.postedBy.displayName = longName();
  measure(state, [&](QWidget* content, QVBoxLayout* column) {
    column->addWidget(new CommentCard(comment, nullptr, content));
  });
}
BENCHMARK(BM_CommentWithALongAuthorName)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LeaderboardRowWithALongName(benchmark::State& state) {
  Ranking row;
  row.username = longName();
  row.jambScore = QStringLiteral("250");
  row.points = 12;
  row.examCount = 3;
  measure(state, [&](QWidget* content, QVBoxLayout* column) { column->addWidget(new RankCard(row, 4, content)); });
}
BENCHMARK(BM_LeaderboardRowWithALongName)->Unit(benchmark::kMillisecond)->Iterations(5);

// A group's card in the directory's list and on the desktop's grid.
void BM_GroupCardsWithALongTitle(benchmark::State& state) {
  auto groups = std::make_shared<GroupBloc>(nullptr, nullptr, nullptr, nullptr);
  Group group;
  group.id = 1;
  group.title = longName();
  group.slug = QStringLiteral("physics");
  group.membersCount = 12;
  measure(state, [&](QWidget* content, QVBoxLayout* column) {
    column->addWidget(new GroupCard(GroupCardData::of(group, false), groups, content));
    column->addWidget(new GroupCardDesktop(GroupCardData::of(group, false), groups, content));
  });
}
BENCHMARK(BM_GroupCardsWithALongTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CommentNotificationWithALongComment(benchmark::State& state) {
  comments_notifications::CommentData data;
  data.id = 1;
  data.comment.commentable.title = QStringLiteral("Physics past question 4");
  data.comment.comment = longText(QStringLiteral("reply"));
  measure(state, [&](QWidget* content, QVBoxLayout* column) {
    column->addWidget(new CommentNotificationCard(data, false, 0, {}, true, content));
  });
}
BENCHMARK(BM_CommentNotificationWithALongComment)->Unit(benchmark::kMillisecond)->Iterations(5);

// The service's answer to a post: similar questions, one of them another member's 250 KB text.
class FoundQuestions : public CreateQuestion {
 public:
  explicit FoundQuestions(QList<SchoolQuestion> found) : CreateQuestion(nullptr), found_(std::move(found)) {}
  QCoro::Task<Result<SqCreateData>> call(SchoolCreateQuestionParams) override { co_return SqCreateData{found_}; }

 private:
  QList<SchoolQuestion> found_;
};

void BM_SimilarQuestionsSheetWithALongText(benchmark::State& state) {
  const QString text = longText(QStringLiteral("similar"));
  SchoolQuestion ordinary{1,
                          QStringLiteral("What is the cut-off mark for Law?"),
                          QStringLiteral("2 days ago"),
                          3,
                          QStringLiteral("University of Lagos"),
                          QString(),
                          QStringLiteral("Bola Ade")};
  SchoolQuestion long_{2, text, QStringLiteral("1 day ago"), 1, longName(), QString(), longName()};
  auto bloc = std::make_shared<SchoolQuestionBloc>(std::make_shared<GetSchoolQuestions>(nullptr), nullptr,
                                                   std::make_shared<FoundQuestions>(QList{ordinary, long_}));
  bloc->add(CreateSchoolQuestion{1, std::nullopt, text});
  while (!std::holds_alternative<SchoolQuestionActionSchoolQuestionLoaded>(bloc->state()))
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  measure(state, [&](QWidget* content, QVBoxLayout* column) {
    column->addWidget(new QuestionsModal({}, {}, text, bloc, content));
  });
}
BENCHMARK(BM_SimilarQuestionsSheetWithALongText)->Unit(benchmark::kMillisecond)->Iterations(3);

// A study material with a title (or its school's name) of `kilobytes` KB among ordinary ones.
QList<Material> materialsWithALongTitle(int kilobytes, int count, bool longSchool = false) {
  QString title;
  for (int i = 0; title.size() < kilobytes * 1024; ++i)
    title += QStringLiteral("Economics of small farms %1 ").arg(i % 100);
  QList<Material> materials;
  for (int i = 0; i < count; ++i) {
    Material material;
    material.id = 100 + i;
    material.title = i == 1 && !longSchool ? title : QStringLiteral("Project material %1 on crop yields").arg(i);
    material.price = 1500 + i;
    material.institution.title = i == 1 && longSchool ? title : QStringLiteral("University of Ibadan");
    materials << material;
  }
  return materials;
}

// The home feed's strip and the materials list show the store's card, as its wiring sets.
void useTheStoresMaterialCard() {
  MaterialCardSlot::setBuilders(
      [](const MaterialCardData& data, std::function<void()> onTap, QWidget* parent) -> QWidget* {
        return new MaterialCard(data.title, data.institution, data.price, data.id, std::move(onTap), parent,
                                data.amount);
      },
      {});
}

void BM_HomeStripWithALongMaterialTitle(benchmark::State& state) {
  useTheStoresMaterialCard();
  HomeFeed feed;
  feed.materials = materialsWithALongTitle(int(state.range(0)), 6);
  measure(state, [&](QWidget* content, QVBoxLayout* column) {
    column->addWidget(new MaterialFeeds(
        HomePageFeedLoaded{feed}, QStringLiteral("materials"), [] {}, content));
  });
}
BENCHMARK(BM_HomeStripWithALongMaterialTitle)->Arg(2)->Arg(8)->Arg(250)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HomeStripWithALongSchoolName(benchmark::State& state) {
  useTheStoresMaterialCard();
  HomeFeed feed;
  feed.materials = materialsWithALongTitle(250, 6, true);
  measure(state, [&](QWidget* content, QVBoxLayout* column) {
    column->addWidget(new MaterialFeeds(
        HomePageFeedLoaded{feed}, QStringLiteral("materials"), [] {}, content));
  });
}
BENCHMARK(BM_HomeStripWithALongSchoolName)->Unit(benchmark::kMillisecond)->Iterations(3);

// The news posts from memory: `count` of them, the categories `categoryKilobytes` KB long.
class MemoryNews : public NewsRepository {
 public:
  NewsFull posts;
  QCoro::Task<Result<FormData>> getFormData() override { co_return FormData{}; }
  QCoro::Task<Result<NewsFull>> getPosts(std::optional<qint64>, std::optional<qint64>, int, int) override {
    co_return posts;
  }
  QCoro::Task<Result<NewsDetails>> getDetails(qint64) override { co_return NewsDetails{}; }
};

std::shared_ptr<NewsBloc> loadedNews(int count, int categoryKilobytes) {
  QString category = QStringLiteral("Admissions");
  for (int i = 0; category.size() < categoryKilobytes * 1024; ++i)
    category += QStringLiteral(" and screening %1").arg(i % 100);
  auto repository = std::make_shared<MemoryNews>();
  for (int i = 0; i < count; ++i) {
    News post;
    post.id = i + 1;
    post.title = QStringLiteral("Admission list released (%1)").arg(i + 1);
    post.datePosted = QStringLiteral("2 days ago");
    Category kind;
    kind.id = 12;
    kind.title = category;
    post.categories = {kind};
    repository->posts.posts << post;
  }
  auto news = std::make_shared<NewsBloc>(std::make_shared<GetNew>(repository), nullptr);
  news->add(GetNews{6, 0});
  while (!std::holds_alternative<NewsLoaded>(news->state())) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return news;
}

// The home's news column over the shared list: `range(0)` posts in it (the home asked for six; a
// reply that ignores the limit, or the news pages paging on, makes it longer), their categories
// `range(1)` KB long.
void BM_HomeNewsColumn(benchmark::State& state) {
  auto news = loadedNews(int(state.range(0)), int(state.range(1)));
  measure(state, [&](QWidget* content, QVBoxLayout* column) {
    auto* scope = new ProviderScope({Provider::of<NewsBloc>([news] { return news; })}, nullptr, content);
    scope->setChild(new HomeNewsSection(scope));
    column->addWidget(scope);
  });
}
BENCHMARK(BM_HomeNewsColumn)
    ->Args({6, 0})
    ->Args({6, 250})
    ->Args({2000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The first page of project materials, answered from memory.
class MemoryMaterials : public StoreMaterialRepository {
 public:
  MaterialData page;
  QCoro::Task<Result<MaterialData>> getMaterials(QString, QString, QString, int, QString) override { co_return page; }
  QCoro::Task<Result<MaterialData>> getPostUTME(int, QString, QString) override { co_return page; }
};

void BM_MaterialsPageWithALongMaterialTitle(benchmark::State& state) {
  useTheStoresMaterialCard();
  auto repository = std::make_shared<MemoryMaterials>();
  repository->page.data = materialsWithALongTitle(int(state.range(0)), 20);
  auto materials = std::make_shared<StoreMaterialCubit>(std::make_shared<GetMaterials>(repository),
                                                        std::make_shared<GetUtmeMaterials>(repository));
  // Loaded before the page opens, as after an earlier visit; the page asks again and shows the answer.
  materials->getMaterials(GetMaterialsParam{1, QString()}, true);
  while (!std::holds_alternative<StoreMaterialLoaded>(materials->state()))
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  measure(state, [&](QWidget* content, QVBoxLayout* column) {
    auto* scope =
        new ProviderScope({Provider::of<StoreMaterialCubit>([materials] { return materials; })}, nullptr, content);
    scope->setChild(new MaterialsPage(scope));
    scope->setMinimumHeight(700);
    column->addWidget(scope);
  });
}
BENCHMARK(BM_MaterialsPageWithALongMaterialTitle)
    ->Arg(2)
    ->Arg(8)
    ->Arg(250)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_MaterialsPageWithALongSchoolName(benchmark::State& state) {
  useTheStoresMaterialCard();
  auto repository = std::make_shared<MemoryMaterials>();
  repository->page.data = materialsWithALongTitle(250, 20, true);
  auto materials = std::make_shared<StoreMaterialCubit>(std::make_shared<GetMaterials>(repository),
                                                        std::make_shared<GetUtmeMaterials>(repository));
  materials->getMaterials(GetMaterialsParam{1, QString()}, true);
  while (!std::holds_alternative<StoreMaterialLoaded>(materials->state()))
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  measure(state, [&](QWidget* content, QVBoxLayout* column) {
    auto* scope =
        new ProviderScope({Provider::of<StoreMaterialCubit>([materials] { return materials; })}, nullptr, content);
    scope->setChild(new MaterialsPage(scope));
    scope->setMinimumHeight(700);
    column->addWidget(scope);
  });
}
BENCHMARK(BM_MaterialsPageWithALongSchoolName)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Read more" on the message: the whole 250 KB opened in the bubble, laid out and painted.
void BM_OpeningTheLongMessage(benchmark::State& state) {
  const QString text = longText(QStringLiteral("word"));
  qint64 longest = 0;
  for (auto _ : state) {
    ChatBubble* bubble = nullptr;
    Window window([&](QWidget* content, QVBoxLayout* column) {
      bubble = new ChatBubble(message(2, 57, text), false, false, false, QString(), QString(), 57, content);
      column->addWidget(bubble);
    });
    if (!bubble->readMore()) {
      state.SkipWithError("the message shows whole, with nothing to open");
      return;
    }
    UiStallProbe probe;
    QEventLoop loop;
    probe.start();
    QTimer::singleShot(5, &loop, [&] {
      bubble->readMore()->open();
      QApplication::sendPostedEvents();
      window.window.render(&window.frame);
      QTimer::singleShot(5, &loop, &QEventLoop::quit);
    });
    loop.exec();
    probe.stop();
    longest = std::max(longest, probe.longestMs());
  }
  state.counters["longest_stall_ms"] = double(longest);
}
BENCHMARK(BM_OpeningTheLongMessage)->Unit(benchmark::kMillisecond)->Iterations(5);

// The way those places laid the text out before: the whole of it in one word-wrapped label.
void BM_WholeTextInOneLabel(benchmark::State& state) {
  const QString text = longText(QStringLiteral("word"));
  const bool rich = state.range(0) == 1;
  measure(state, [&](QWidget* content, QVBoxLayout* column) {
    auto* label = new QLabel(content);
    label->setWordWrap(true);
    label->setMaximumWidth(520);
    label->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
    label->setText(rich ? QStringLiteral("<div style=\"line-height:150%;\">") + text.toHtmlEscaped() +
                              QStringLiteral("</div>")
                        : text);
    column->addWidget(label);
  });
}
BENCHMARK(BM_WholeTextInOneLabel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

KELVORA_WIDGET_BENCHMARK_MAIN();
