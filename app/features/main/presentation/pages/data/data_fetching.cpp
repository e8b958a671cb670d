#include "features/main/presentation/pages/data/data_fetching.h"

#include <QCoroTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/service_locator.h"
#include "core/error/server_exception.h"
#include "core/router/app_router.h"
#include "core/state/start_detached.h"
#include "features/auth/presentation/widgets/button.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/datasources/question_remote_datasource_impl.h"

struct DataFetching::Tools {
  std::shared_ptr<LocalQuestionDatasourceImpl> local;
  std::shared_ptr<QuestionRemoteDatasourceImpl> remote;
  std::function<QCoro::Task<>()> pause;
};

namespace {

QString describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ServerException& e) {
    return e.message;
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return QStringLiteral("unknown error");
}

// The write goes on by itself: it keeps the store (and so the database) alive until it ends.
QCoro::Task<> store(std::shared_ptr<LocalQuestionDatasourceImpl> local, QList<QuestionModel> page, bool updated) {
  QList<QuestionEntity> questions;
  questions.reserve(page.size());
  for (QuestionModel& model : page) questions.append(std::move(static_cast<QuestionEntity&>(model)));
  if (updated) {
    co_await local->updateQuestions(std::move(questions));
  } else {
    co_await local->setQuestions(std::move(questions));
  }
}

QCoro::Task<> storeTopics(std::shared_ptr<LocalQuestionDatasourceImpl> local, QList<TopicModel> fetched) {
  QList<TopicEntity> topics;
  topics.reserve(fetched.size());
  for (TopicModel& model : fetched) topics.append(std::move(static_cast<TopicEntity&>(model)));
  co_await local->setTopics(std::move(topics));
}

// The pause after a page, cut short when the page goes: a run whose page was closed meanwhile
// then ends at once, instead of waiting on for nobody (at the program's end, for ever).
QCoro::Task<> pauseWhileOpen(QPointer<QObject> page) {
  if (!page) co_return;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(page, &QObject::destroyed, &timer, [&timer] { timer.start(0); });
  timer.start(DataFetching::kPause);
  co_await timer;
}

}  // namespace

DataFetching::DataFetching(QWidget* parent, Options options) : QWidget(parent) {
  setObjectName(QStringLiteral("DataFetching"));
  auto tools = std::make_shared<Tools>();
  // The application's one database: a second connection to the same file would make both
  // writers wait on each other's locks and fail as busy.
  tools->local = options.local ? std::move(options.local) : serviceLocator().get<LocalQuestionDatasourceImpl>();
  tools->remote = options.remote ? std::move(options.remote) : std::make_shared<QuestionRemoteDatasourceImpl>();
  tools->pause =
      options.pause ? std::move(options.pause)
                    : std::function<QCoro::Task<>()>([page = QPointer<QObject>(this)] { return pauseWhileOpen(page); });
  tools_ = std::move(tools);
  documentsFolder_ = options.documentsFolder.isEmpty()
                         ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                         : options.documentsFolder;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);
  auto* back = new BackWidget(std::nullopt, std::nullopt, std::nullopt, this);
  column->addWidget(back, 0, Qt::AlignLeft);
  column->addSpacing(16);
  total_ = new QLabel(this);
  total_->setObjectName(QStringLiteral("totalFetched"));
  column->addWidget(total_);
  column->addSpacing(50);

  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  const struct {
    Action action;
    const char* text;
  } actions[] = {
      {Action::fetchBatch, "Fetch Batch"}, {Action::updateQuestions, "Update Questions"},
      {Action::deleteFile, "Delete"},      {Action::getNewQuestions, "Get new questions"},
      {Action::getTopics, "Get Topics"},
  };
  for (const auto& entry : actions) {
    const Action action = entry.action;
    auto* button = new Button(
        QString::fromLatin1(entry.text), [this, action] { trigger(action); }, this);
    button->setHugsLabel(24);
    buttons_[static_cast<int>(action)] = button;
    if (action == Action::getNewQuestions) row->addSpacing(24);
    row->addWidget(button);
  }
  row->addStretch();
  column->addLayout(row);
  column->addStretch();
  addFetched(0);
}

DataFetching::~DataFetching() = default;

QString DataFetching::databaseFilePath() const { return QDir(documentsFolder_).filePath(kDatabaseFileName); }

void DataFetching::trigger(Action action) {
  // One run of an action at a time: a second tap would add a second run's pages to one counter.
  if (isRunning(action)) return;
  QPointer<DataFetching> self(this);
  switch (action) {
    case Action::fetchBatch:
    case Action::updateQuestions:
      running_[static_cast<int>(action)] = true;
      startDetached(pageRun(tools_, self, action == Action::updateQuestions), this,
                    QStringLiteral("fetching question pages"));
      return;
    case Action::getTopics:
      running_[static_cast<int>(action)] = true;
      startDetached(topicsRun(tools_, self), this, QStringLiteral("fetching the topics"));
      return;
    case Action::getNewQuestions:
      running_[static_cast<int>(action)] = true;
      startDetached(lastIdRun(tools_, self), this, QStringLiteral("reading the last question id"));
      return;
    case Action::deleteFile: askToDelete(); return;
  }
}

QCoro::Task<> DataFetching::pageRun(std::shared_ptr<const Tools> tools, QPointer<DataFetching> page, bool updated) {
  const Action action = updated ? Action::updateQuestions : Action::fetchBatch;
  std::exception_ptr error;
  try {
    bool more = true;
    if (updated) {
      const qint64 count = co_await tools->remote->getAllUpdatedQuestionsCount();
      more = count != 0;
    }
    for (int n = 1; more && page; ++n) {
      const int offset = (n - 1) * kPageSize;
      QCoro::Task<QList<QuestionModel>> fetching = updated ? tools->remote->getAllUpdatedQuestions(kPageSize, offset)
                                                           : tools->remote->getAllNewQuestions(kPageSize, offset);
      QList<QuestionModel> questions = co_await std::move(fetching);
      const qsizetype size = questions.size();
      // The page that arrived is stored even when the page has been left meanwhile.
      QCoro::Task<> storing = store(tools->local, std::move(questions), updated);
      startDetached(std::move(storing), nullptr, QStringLiteral("storing a page of questions"));
      if (!page) co_return;
      page->addFetched(size);
      co_await tools->pause();
      more = size == kPageSize;
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error) qDebug() << "DataFetching: the run stopped:" << describe(error);
  if (page) page->finish(action);
}

QCoro::Task<> DataFetching::topicsRun(std::shared_ptr<const Tools> tools, QPointer<DataFetching> page) {
  std::exception_ptr error;
  try {
    QList<TopicModel> topics = co_await tools->remote->getTopics();
    QCoro::Task<> storing = storeTopics(tools->local, std::move(topics));
    startDetached(std::move(storing), nullptr, QStringLiteral("storing the topics"));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) qDebug() << "DataFetching: the topics were not fetched:" << describe(error);
  if (page) page->finish(Action::getTopics);
}

QCoro::Task<> DataFetching::lastIdRun(std::shared_ptr<const Tools> tools, QPointer<DataFetching> page) {
  std::exception_ptr error;
  qint64 lastId = 0;
  try {
    lastId = co_await tools->local->getLastId();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) qDebug() << "DataFetching: the last question id was not read:" << describe(error);
  if (!page) co_return;
  if (!error) page->lastId_ = lastId;
  page->finish(Action::getNewQuestions);
}

void DataFetching::addFetched(qint64 count) {
  totalFetched_ += count;
  total_->setText(QStringLiteral("Total Fetched:") + QString::number(totalFetched_));
}

void DataFetching::finish(Action action) {
  running_[static_cast<int>(action)] = false;
  emit runEnded(action);
}

void DataFetching::askToDelete() {
  const QString path = databaseFilePath();
  const QFileInfo file(path);
  // Only that one regular file: not a folder, and not what a link of that name points at.
  if (!file.exists() || file.isSymLink() || !file.isFile()) return;
  OverlayHost* host = OverlayHost::of(this);
  QPointer<DataFetching> self(this);
  auto* modal = new ConfirmModal([host] { host->closeTop(); },
                                 [host, path] {
                                   host->closeTop();
                                   const QFileInfo again(path);
                                   if (again.isSymLink() || !again.isFile()) return;
                                   if (!QFile::remove(path)) qDebug() << "DataFetching: could not delete" << path;
                                 },
                                 QStringLiteral("Delete the file %1? Another program may still need it.").arg(path),
                                 QStringLiteral("Delete"), std::nullopt, std::nullopt, false);
  modal->setObjectName(QStringLiteral("deleteConfirmModal"));
  host->showBottomSheet(modal);
}

void registerDataFetchingPage(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("DataFetching"),
                        [](const RouteMatch& match) -> QWidget* { return new DataFetching(match.host); });
}
