#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

#include "features/main/domain/question_download_feed.h"

class QWidget;

// Announces the question-bank download in snack bars, and its completion with a sound, once
// per progress report for the whole application, as long as at least one desktop frame
// exists. (Frames that stay below others would otherwise each announce the same report.)
class DownloadAnnouncer : public QObject {
  Q_OBJECT
 public:
  static constexpr int kSnackSeconds = 5;
  static constexpr int kCutShortMs = 2000;
  static inline const QString kDoneSound = QStringLiteral("asset:assets/audio/done.wav");
  static inline const QString kCompleteText =
      QStringLiteral("Download complete! Kindly restart the app to apply all questions.");

  // The application's announcer.
  static DownloadAnnouncer& instance();

  explicit DownloadAnnouncer(QObject* parent = nullptr);

  // The download to announce; replaces an earlier one. Null stops announcing.
  void setFeed(std::shared_ptr<QuestionDownloadFeed> feed);
  // A frame announces through the announcer for as long as it lives.
  void attach(QWidget* frame);
  int frameCount() const;

  // How long after completion the bar on screen is cut short; tests shorten it.
  void setCutShortDelay(int milliseconds) { cutShortMs_ = milliseconds; }

  // The snack-bar text of a report that is not done.
  static QString progressText(const QuestionDownloadProgress& progress);

 private:
  void announce(const QuestionDownloadProgress& progress);
  // The frame whose window shows the bars: the newest one alive.
  QWidget* frame();

  std::shared_ptr<QuestionDownloadFeed> feed_;
  std::vector<QPointer<QWidget>> frames_;
  int cutShortMs_ = kCutShortMs;
};
