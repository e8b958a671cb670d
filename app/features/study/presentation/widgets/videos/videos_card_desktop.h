#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <QtGlobal>

class NetworkImage;
class QLabel;

// One lesson video of the list page: its thumbnail, 170 high and cropped, over its title in at
// most two lines. A tap asks for the video's details.
class VideosCardDesktop : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kImageHeight = 170;

  VideosCardDesktop(QString title, QString image, qint64 id, QWidget* parent = nullptr);

  // An image text that starts with "https" is the address itself; any other names a file in the
  // service's "video_images" storage folder.
  static QUrl thumbnailAddress(const QString& image);

  qint64 id() const { return id_; }
  NetworkImage* thumbnail() const { return image_; }
  QLabel* titleLabel() const { return title_; }

 signals:
  void opened(qint64 id);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  qint64 id_;
  NetworkImage* image_;
  QLabel* title_;
};
