#pragma once

#include "features/study/presentation/widgets/videos/videos_card_desktop.h"

// One past-question video of the video page: the lesson card with its thumbnail at most 332 wide.
class VideosLessonDesktopCard : public VideosCardDesktop {
  Q_OBJECT

 public:
  static constexpr int kImageWidth = 332;

  VideosLessonDesktopCard(QString title, QString image, qint64 id, QWidget* parent = nullptr);
};
