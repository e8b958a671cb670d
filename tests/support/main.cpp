// Test main: one offscreen QApplication for the whole executable.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QNetworkReply>
#include <algorithm>

#include "core/data/datasources/database/connection/database_connection.h"

namespace {

bool callsInFlight() {
  const auto replies = QCoreApplication::instance()->findChildren<QNetworkReply*>();
  return std::any_of(replies.begin(), replies.end(), [](const QNetworkReply* reply) { return !reply->isFinished(); });
}

}  // namespace

int main(int argc, char** argv) {
  // Test discovery runs the binary without the test environment, so default it here.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // As the program does: the default media back end lacks its plug-ins here.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  const int result = RUN_ALL_TESTS();
  // Service calls and database statements that a test left running (a sign-out's revoke, a
  // holder's last check) end before the application goes, so that nothing waiting for them is
  // left suspended for ever.
  const QDeadlineTimer limit(std::chrono::seconds(10));
  while ((callsInFlight() || workerCallsInFlight() > 0) && !limit.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // Work queued for the next turn of the event loop (a holder's start-up read) runs too.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return result;
}
