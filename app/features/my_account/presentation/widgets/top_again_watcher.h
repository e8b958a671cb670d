#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Navigation;
class OverlayHost;
class QWidget;

// Tells a view that shares an app-wide state holder with other pages when it is on top again
// (the page or sheet above it closed), so that it can ask for its own data once more. A view is
// on top while it is visible, its router shows the page it was first shown over, and no sheet
// stands above it (for a view inside a sheet: its sheet is the top one).
class TopAgainWatcher : public QObject {
  Q_OBJECT

 public:
  // `router`: the router whose pages may cover the view (null: the router of the view).
  explicit TopAgainWatcher(QWidget* view, Navigation* router = nullptr);

  bool isOnTop() const { return onTop_; }

 signals:
  void topAgain();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void check();
  bool computeOnTop() const;

  QWidget* view_;
  QPointer<Navigation> router_;
  QPointer<OverlayHost> host_;
  QString home_;  // the router's location when the view was first shown
  bool started_ = false;
  bool onTop_ = false;
};
