#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/rounded_button.h"
#include "features/news/domain/entities/news.h"

class NewsBloc;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// One news post: its date, its body (for a scholarship, a faded preview and "Apply Now"), the
// promotion slider, and a bar to share the post or open its discussion in a side sheet. It
// shows whatever details state the app-wide NewsBloc holds.
class NewsDetailsPage : public QWidget {
  Q_OBJECT

 public:
  // How much of a scholarship's text its preview shows.
  static constexpr int kPreviewLength = 2100;

  // `id`: the post id as decimal text; any other text asks nothing and shows nothing.
  explicit NewsDetailsPage(QString id, QWidget* parent = nullptr, std::shared_ptr<NewsBloc> bloc = nullptr);

  QString id() const { return id_; }
  // The details area as last built, and the parts of it a student acts on (null when absent).
  QWidget* detailsArea() const { return area_; }
  HtmlData* body() const { return body_; }
  RoundedButton* applyButton() const { return apply_; }
  QWidget* bottomBar() const { return bar_; }
  QWidget* shareButton() const { return share_; }
  RoundedButton* discussionButton() const { return discussion_; }
  QLabel* commentBadge() const { return badge_; }
  QScrollArea* scrollArea() const { return scroll_; }

  // The scholarship site's page of a post: the slug percent-encoded as one path segment.
  static QString scholarshipAddress(const QString& slug);
  // The text of a scholarship's preview: the first characters and "...", however short.
  static QString scholarshipPreview(const QString& html);

  void getDetails();
  void share();
  void openDiscussion();
  // Opens an address through the link rule, mailto and tel allowed; "Could not launch <address>"
  // when nothing opens it.
  void openAddress(const QString& address);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();
  QWidget* buildLoaded();
  void placeLayers();

  QString id_;
  std::shared_ptr<NewsBloc> bloc_;
  QWidget* back_;
  QScrollArea* scroll_;
  QVBoxLayout* content_;
  QPointer<QWidget> area_;
  QPointer<HtmlData> body_;
  QPointer<RoundedButton> apply_;
  QWidget* bar_;
  QWidget* share_;
  RoundedButton* discussion_;
  QLabel* badge_;
  // The post on show: the holder is shared with the news list, whose later states must not take
  // it away.
  std::optional<NewsDetails> shown_;
};
