#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "features/home/presentation/bloc/home_page_feed_bloc.h"

class QScrollArea;
class QVBoxLayout;
struct Material;

// One list of the home feed as a sideways strip of material cards: "materials" shows the project
// materials, any other key the post-UTME booklets. Holds nothing of its own: the page that places
// it hands it each feed state, and `onRetry` is what the offline page's retry does.
class MaterialFeeds : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kStripHeight = 200;
  static constexpr int kCardWidth = 367;
  static constexpr int kCardGap = 8;
  static inline const QString kEmpty = QStringLiteral("No materials found");

  MaterialFeeds(HomePageFeedState feedState, QString feedKey, std::function<void()> onRetry, QWidget* parent = nullptr);

  // Shows another feed state, rebuilding what is under the gap.
  void setFeedState(HomePageFeedState feedState);

  // The strip while a loaded, non-empty list shows; else none.
  QScrollArea* strip() const { return strip_; }
  const QList<QWidget*>& cards() const { return cards_; }

 private:
  void rebuild();
  QWidget* buildStrip(const QList<Material>& materials);
  void open(const Material& material);

  HomePageFeedState feedState_;
  QString feedKey_;
  std::function<void()> onRetry_;
  QVBoxLayout* column_ = nullptr;
  QWidget* body_ = nullptr;
  QScrollArea* strip_ = nullptr;
  QList<QWidget*> cards_;
};
