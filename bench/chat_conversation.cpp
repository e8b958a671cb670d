// How fast a conversation shows: 500 messages (the page every caller asks for, a tenth with a
// link and a picture) built, laid out and painted from the moment the reply is in (target
// 100 ms), the copy of a sent message on screen from the press of the send button, before the
// service has answered (target one frame, 16 ms), the next older bubbles once the member has
// scrolled to the top, and the window's longest stall while a 5600 x 5600 photo is picked for the
// composer (target one frame). Each iteration is a fresh page in a fresh window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "core/apis/service_address.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/model/user_model.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/platform/platform_channels.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "core/theme/app_theme.h"
#include "core/utils/picture_limit.h"
#include "engine/messenger.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/cubit/message_cubit.h"
#include "features/chat/presentation/pages/chat_screen.h"
#include "features/chat/presentation/widgets/chat_bubble.h"
#include "features/chat/presentation/widgets/chat_links.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/gate.h"
#include "ui_stall_probe.h"
#include "widget_bench_main.h"

namespace {

constexpr int kMessages = 500;
constexpr qint64 kMe = 70;
constexpr qint64 kPartner = 57;

std::string pictureBytes() {
  QImage image(224, 112, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

QList<Message> conversation() {
  const QString host = chatLinkHost();
  QList<Message> messages;
  for (int i = 0; i < kMessages; ++i) {
    Message message;
    message.id = kMessages - i;
    message.senderUserId = i % 2 ? kPartner : kMe;
    if (i % 10 == 0) {
      message.message =
          QStringLiteral("The working for question %1 is at %2/notes/physics/motion, see page 3").arg(i).arg(host);
      message.image = QStringLiteral("p.png");
    } else {
      message.message = QStringLiteral("Message %1: did you finish the chemistry past questions for 2019?").arg(i);
    }
    messages.append(message);
  }
  return messages;
}

// The service's answers as the repository gives them; a held call waits at its gate.
class BenchRepository : public ChatRepository {
 public:
  QCoro::Task<Result<QList<Message>>> getMessages(qint64, qint64, qint64) override {
    if (holdReads) {
      auto gate = readGate = std::make_shared<Gate>();
      co_await gate->wait();
    }
    // A copy: the task's promise moves from what it is given, and the member must serve every page.
    co_return QList<Message>(messages);
  }
  QCoro::Task<Result<bool>> sendMessage(std::optional<QString>, QString, qint64) override {
    auto gate = sendGate = std::make_shared<Gate>();
    co_await gate->wait();
    co_return true;
  }
  QCoro::Task<Result<bool>> sendComposedMessage(QString, qint64) override { co_return true; }
  QCoro::Task<Result<QList<UserContact>>> getContacts() override { co_return QList<UserContact>(); }
  QCoro::Task<Result<QList<Friend>>> getFriends() override { co_return QList<Friend>(); }

  QList<Message> messages = conversation();
  bool holdReads = false;
  std::shared_ptr<Gate> readGate;
  std::shared_ptr<Gate> sendGate;
};

// The demo member signed in from a stored session, the block status and the pictures on a local
// service, and the message holder over the bench's repository.
struct Setting {
  FakeService service;
  ServiceAddress::Override address{QString::fromStdString(service.baseUrl())};
  QTemporaryDir home;
  std::shared_ptr<BenchRepository> repository = std::make_shared<BenchRepository>();
  std::shared_ptr<ChatBloc> chat =
      std::make_shared<ChatBloc>(std::make_shared<GetContacts>(repository), std::make_shared<GetFriends>(repository));
  std::shared_ptr<MessageCubit> messages = std::make_shared<MessageCubit>(
      std::make_shared<GetMessages>(repository), std::make_shared<SendMessage>(repository),
      std::make_shared<SendComposedMessage>(repository), chat);
  std::shared_ptr<AuthBloc> auth;

  Setting() {
    service.on("GET", "/api/members/v2/is-blocked",
               FakeReply::json(200, R"({"status":1,"message":"ok","data":{"is_blocked":false,"blocked_by":null}})"));
    service.on("GET", "/storage/pm/p.png", FakeReply::text(200, pictureBytes(), "image/png"));
    auto session = std::make_shared<AuthUserDataLocalSourceImpl>(
        std::make_shared<SettingsPreferenceStore>(home.filePath(QStringLiteral("preferences.ini"))),
        std::make_shared<FileSecretStore>(home.filePath(QStringLiteral("secrets.json"))));
    UserModel ada;
    ada.firstName = QStringLiteral("Ada");
    ada.lastName = QStringLiteral("Obi");
    ada.displayName = QStringLiteral("Ada Obi");
    ada.username = QStringLiteral("ada");
    ada.userId = kMe;
    awaitTask(session->storeUserData(ada, QStringLiteral("bench-token")));
    auth = std::make_shared<AuthBloc>(nullptr, nullptr, std::make_shared<AppUserCubit>(), session, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
    auth->add(AuthLoadInitial{});
    for (int turn = 0; turn < 200 && !auth->isSignedIn(); ++turn)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
};

Setting& setting() {
  static Setting instance;
  return instance;
}

// The conversation page in a window at a student's 1280 x 720 in the light look.
struct ConversationWindow {
  QWidget window;
  ChatScreen* screen = nullptr;
  QImage frame{1280, 720, QImage::Format_ARGB32_Premultiplied};

  ConversationWindow() {
    const ThemeData theme = AppTheme::theme(false);
    window.setPalette(theme.palette);
    window.setFont(theme.font);
    window.setStyleSheet(theme.styleSheet);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    User partner;
    partner.firstName = QStringLiteral("Bola");
    partner.lastName = QStringLiteral("Ade");
    partner.displayName = QStringLiteral("Bola Ade");
    partner.userId = kPartner;
    Setting& s = setting();
    screen =
        new ChatScreen(QString::number(kPartner), partner, ChatScreenServices{s.messages, s.auth, nullptr, nullptr});
    column->addWidget(screen);
    window.resize(1280, 720);
    window.show();
  }
  void paint() {
    // Layout requests are posted: send them, then paint once, as the next frame would.
    QApplication::sendPostedEvents();
    window.render(&frame);
  }
};

bool signedIn(benchmark::State& state) {
  if (!setting().auth->isSignedIn()) state.SkipWithError("the member is not signed in");
  return setting().auth->isSignedIn();
}

// Whether the page shows the whole conversation: the newest message at the bottom, and a bubble
// built or to be built on scrolling up for every message.
bool showsConversation(const ChatScreen& screen) {
  const QList<ChatBubble*> shown = screen.bubbles();
  return !shown.isEmpty() && shown.last()->message().id == kMessages &&
         shown.size() + screen.olderNotBuilt() == kMessages;
}

// Lets the page's posted work run (its deleted bubbles, the block status's reply) between runs.
void settle() {
  for (int turn = 0; turn < 5; ++turn) QApplication::processEvents(QEventLoop::AllEvents, 10);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A fresh page with the whole conversation on screen.
std::unique_ptr<ConversationWindow> loadedPage() {
  auto page = std::make_unique<ConversationWindow>();
  for (int turn = 0; turn < 50 && !showsConversation(*page->screen); ++turn)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  page->paint();
  return page;
}

void BM_FiveHundredMessagesFromTheReply(benchmark::State& state) {
  Setting& s = setting();
  if (!signedIn(state)) return;
  s.repository->holdReads = true;
  qsizetype bubbles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.repository->readGate.reset();
    auto page = std::make_unique<ConversationWindow>();
    page->paint();
    std::shared_ptr<Gate> reply = s.repository->readGate;
    if (!reply || !reply->hasWaiters()) {
      state.SkipWithError("the page asked for no conversation");
      break;
    }
    state.ResumeTiming();
    reply->open();
    page->paint();
    state.PauseTiming();
    bubbles = page->screen->bubbles().size();
    const bool whole = showsConversation(*page->screen);
    page.reset();
    settle();
    if (!whole) {
      state.SkipWithError("the conversation did not show all its messages");
      break;
    }
    state.ResumeTiming();
  }
  s.repository->holdReads = false;
  state.counters["bubbles"] = double(bubbles);
}
BENCHMARK(BM_FiveHundredMessagesFromTheReply)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SendingCopyFromThePress(benchmark::State& state) {
  Setting& s = setting();
  if (!signedIn(state)) return;
  bool clockShown = false;
  for (auto _ : state) {
    state.PauseTiming();
    auto page = loadedPage();
    if (!showsConversation(*page->screen)) {
      state.SkipWithError("the conversation did not show all its messages");
      break;
    }
    page->screen->field()->setText(QStringLiteral("Thank you, I will look at it tonight."));
    state.ResumeTiming();
    page->screen->send();
    page->paint();
    state.PauseTiming();
    ChatBubble* newest = page->screen->bubbles().last();
    clockShown = newest->message().id == 0 && newest->clock() && newest->isVisible();
    // The service answers; the conversation is read again.
    if (s.repository->sendGate) s.repository->sendGate->open();
    for (int turn = 0; turn < 50 && page->screen->isSending(); ++turn)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    page.reset();
    settle();
    if (!clockShown) {
      state.SkipWithError("the sending copy was not on screen");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["clock"] = clockShown ? 1 : 0;
}
BENCHMARK(BM_SendingCopyFromThePress)->Unit(benchmark::kMillisecond)->Iterations(20);

// Scrolled to the top: the next older bubbles built, laid out and painted (one frame, 16 ms, keeps
// the scrolling smooth).
void BM_OlderBubblesAtTheTop(benchmark::State& state) {
  if (!signedIn(state)) return;
  qsizetype added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto page = loadedPage();
    const qsizetype before = page->screen->bubbles().size();
    page->screen->messageArea()->verticalScrollBar()->setValue(0);
    state.ResumeTiming();
    // The scroll's queued build, then the next frame.
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    page->paint();
    state.PauseTiming();
    added = page->screen->bubbles().size() - before;
    page.reset();
    settle();
    if (added <= 0) {
      state.SkipWithError("no older bubbles came in");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["added"] = double(added);
}
BENCHMARK(BM_OlderBubblesAtTheTop)->Unit(benchmark::kMillisecond)->Iterations(20);

// A 5600 x 5600 photo as a JPEG in the bench's home, drawn once: shapes of many colours, so that it
// weighs what a camera's photo of that size does, under the sending limit.
QString largePhoto() {
  static const QString path = [] {
    const QString file = setting().home.filePath(QStringLiteral("large-photo.jpg"));
    QImage image(5600, 5600, QImage::Format_RGB32);
    image.fill(QColor(70, 110, 150));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator shapes(5600);
    for (int i = 0; i < 4000; ++i) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor::fromRgb(shapes.generate() | 0xFF000000u));
      painter.drawEllipse(QPointF(shapes.bounded(5600), shapes.bounded(5600)), shapes.bounded(20, 300),
                          shapes.bounded(20, 300));
    }
    painter.end();
    image.save(file, "JPG", 85);
    return file;
  }();
  return path;
}

// Picking that photo from the gallery in a conversation, as a student does: from the tap on the
// sheet's gallery row until the composer's thumbnail shows it. The longest time the window's
// thread went without a turn of its event loop (the checks and the decode run off it), and how
// long the thumbnail took to show.
void BM_PickingALargePhoto(benchmark::State& state) {
  if (!signedIn(state)) return;
  const QString photo = largePhoto();
  const qint64 bytes = QFileInfo(photo).size();
  if (bytes <= 0 || bytes > kMaxPictureBytes) {
    state.SkipWithError("the photo is not within the sending limit");
    return;
  }
  ChannelMessenger messenger;
  setPlatformMessenger(&messenger);
  messenger.setMethodHandler(channels::fileSelector, [photo](MethodCall) -> QCoro::Task<MethodResult> {
    co_return MethodResult(QVariant(photo));
  });
  qint64 longest = 0;
  qint64 slowest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto page = loadedPage();
    page->screen->pictureButton()->click();
    QWidget* gallery = nullptr;
    for (int turn = 0; turn < 100 && !gallery; ++turn) {
      QApplication::processEvents(QEventLoop::AllEvents, 10);
      auto* row = page->window.findChild<QWidget*>(QStringLiteral("galleryRow"));
      if (row && row->isVisible()) gallery = row;
    }
    if (!gallery) {
      state.SkipWithError("the picture sheet did not open");
      break;
    }
    auto* thumbnail = page->screen->thumbnail()->findChild<QLabel*>();
    state.ResumeTiming();
    UiStallProbe probe;
    QElapsedTimer shown;
    probe.start();
    shown.start();
    const QPointF centre = QRectF(gallery->rect()).center();
    QMouseEvent release(QEvent::MouseButtonRelease, centre, gallery->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(gallery, &release);
    while (shown.elapsed() < 60000 && (thumbnail->pixmap().isNull() || page->screen->thumbnail()->isHidden()))
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    probe.stop();
    state.PauseTiming();
    const bool thumbnailShown = !thumbnail->pixmap().isNull();
    longest = std::max(longest, probe.longestMs());
    slowest = std::max(slowest, shown.elapsed());
    page.reset();
    settle();
    if (!thumbnailShown) {
      state.SkipWithError("the thumbnail never showed");
      break;
    }
    state.ResumeTiming();
  }
  setPlatformMessenger(nullptr);
  state.counters["photo_MB"] = double(bytes) / (1 << 20);
  state.counters["longest_stall_ms"] = double(longest);
  state.counters["thumbnail_ms"] = double(slowest);
}
BENCHMARK(BM_PickingALargePhoto)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

KELVORA_WIDGET_BENCHMARK_MAIN()
