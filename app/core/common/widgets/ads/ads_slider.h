#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "core/common/model/ads_model.h"

class NetworkImage;
class PreferenceStore;
class QPropertyAnimation;
class ReachabilityChecker;

// How a slider reaches the service, the router and its clock.
struct AdsSliderOptions {
  // Null: the application's preference store and reachability checker.
  std::shared_ptr<PreferenceStore> preferences;
  std::shared_ptr<ReachabilityChecker> reachability;
  // Opens a route name a link gave; null: pushes the named route on the router of the view.
  std::function<bool(const QString&)> openRoute;
  // False: no timer turns the slider; the test calls turn() as the clock.
  bool turnsByItself = true;
};

// The service's adverts as a turning slider of pictures with a row of position marks under it.
// It loads its own list once, when first shown, and takes no space while it holds no advert or
// after the load failed. A tap reports the click once per advert and installation and opens the
// advert's link: an https address in the system browser, a route name through the router when
// the router lets links open it; anything else does nothing.
class AdsSlider : public QWidget {
  Q_OBJECT
  Q_PROPERTY(qreal position READ position WRITE setPosition)
  // A placer that lines the slider up with its own column sets the box's width through this
  // property (the slot hands the slider over as a plain widget); 400 otherwise.
  Q_PROPERTY(int boxWidth READ boxWidth WRITE setBoxWidth)

 public:
  static constexpr int kBoxWidth = 400;
  static constexpr int kBoxHeight = 100;
  static constexpr int kCornerRadius = 12;
  static constexpr qreal kSlideFraction = 0.8;
  static constexpr int kSlideMargin = 12;
  static constexpr int kMarkWidth = 14;
  static constexpr int kMarkHeight = 2;
  static constexpr int kMarkSpacing = 2;
  static constexpr int kMarksTop = 8;
  static constexpr int kGap = 24;
  static constexpr std::chrono::milliseconds kTurnInterval{4000};
  static constexpr std::chrono::milliseconds kSlideDuration{800};

  using Options = AdsSliderOptions;

  explicit AdsSlider(QWidget* parent = nullptr, Options options = {});
  ~AdsSlider() override;

  // The slider behind the feature gate of the promotion banner, as every placer shows it.
  static QWidget* gated(QWidget* parent, Options options = {});

  // The picture address of an advert's file under "/storage/serve/" on the service host; folders
  // in the name are kept, "." and ".." segments are not.
  static QUrl pictureAddress(const QString& fileName);

  const QList<AdsModel>& ads() const { return ads_; }
  QString errorMessage() const { return errorMessage_; }
  int currentIndex() const { return currentIndex_; }
  bool loaded() const { return loaded_; }
  // Whether the pointer holds a slide now (the slider does not turn then).
  bool isHeld() const { return held_; }
  QList<NetworkImage*> slides() const { return slides_; }
  QWidget* box() const { return box_; }
  QWidget* marks() const { return marks_; }

  // One turn of the clock: the next advert slides in, wrapping after the last; nothing while a
  // slide is held or with fewer than two adverts.
  void turn();
  // A tap on the advert at `index`.
  void tapAdvert(int index);

  qreal position() const { return position_; }
  void setPosition(qreal position);
  int boxWidth() const { return boxWidth_; }
  // The box, and the slider, take this width; the slides keep their share of it.
  void setBoxWidth(int width);

 signals:
  // The load ended: with adverts, with none, or failed.
  void loadEnded();
  // A tap's link was handled; `opened` says whether anything opened.
  void linkHandled(const QString& link, bool opened);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<> load();
  QCoro::Task<> open(QString link);
  void rebuild();
  void placeSlides();

  Options options_;
  QList<AdsModel> ads_;
  QString errorMessage_;
  int currentIndex_ = 0;
  qreal position_ = 0;
  int boxWidth_ = kBoxWidth;
  bool started_ = false;
  bool loaded_ = false;
  bool held_ = false;
  QWidget* box_ = nullptr;
  QWidget* marks_ = nullptr;
  QList<NetworkImage*> slides_;
  QTimer timer_;
  QPropertyAnimation* animation_ = nullptr;
};
