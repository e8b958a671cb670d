#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "core/common/widgets/furniture/clamped_label.h"
#include "core/router/navigation.h"
class NetworkImage;
class QLabel;
class RoundedButton;

// One news post in a list: its category, title (at most three lines), date and comment count
// beside a square thumbnail; a tap anywhere opens the post.
class NewsCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kThumbnail = 64;

  NewsCard(qint64 id, QString title, QString category, QString date, QString image, std::optional<qint64> comments,
           QWidget* parent = nullptr);

  // Where a tap navigates; none: the router of the view tree.
  void setRouter(Navigation* router) { router_ = router; }
  qint64 id() const { return id_; }
  QLabel* categoryLabel() const { return category_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* dateLabel() const { return date_; }
  // Null when the post has no comment count.
  QLabel* commentsLabel() const { return comments_; }
  NetworkImage* thumbnail() const { return thumbnail_; }
  // Opens "news-details" for the post.
  void open();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  qint64 id_;
  QPointer<Navigation> router_;
  QLabel* category_;
  QLabel* title_;
  QLabel* date_;
  QLabel* comments_ = nullptr;
  NetworkImage* thumbnail_;
};

// The large card of the latest post at the top of the news page: its picture under a darkening
// gradient, the title (at most two lines), "Read More" and the publication date. A card of id 0
// stands for no post: "Read More" stays disabled and no date shows.
class FeaturedNewsCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 375;

  FeaturedNewsCard(QString title, qint64 publishedAt, qint64 id, QString image, QWidget* parent = nullptr);

  // Shows another post in place, as the list's caption changes.
  void setPost(QString title, qint64 publishedAt, qint64 id, QString image);
  void setRouter(Navigation* router) { router_ = router; }

  qint64 id() const { return id_; }
  QLabel* titleLabel() const { return title_; }
  // Hidden while the id is 0.
  QLabel* dateLabel() const { return date_; }
  RoundedButton* readMoreButton() const { return readMore_; }
  NetworkImage* picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void open();

  qint64 id_ = 0;
  QPointer<Navigation> router_;
  NetworkImage* picture_;
  QWidget* shade_;
  ClampedLabel* title_;
  QLabel* date_;
  RoundedButton* readMore_;
};
