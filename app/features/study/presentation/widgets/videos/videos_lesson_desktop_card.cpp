/*
 * Reuses the base card, replacing the object name its constructor has set and capping the
 * picture's width.
 */
#include "features/study/presentation/widgets/videos/videos_lesson_desktop_card.h"

#include "core/common/widgets/network_image/network_image.h"

VideosLessonDesktopCard::VideosLessonDesktopCard(QString title, QString image, qint64 id, QWidget* parent)
    : VideosCardDesktop(std::move(title), std::move(image), id, parent) {
  setObjectName(QStringLiteral("videosLessonCard"));
  thumbnail()->setMaximumWidth(kImageWidth);
}
