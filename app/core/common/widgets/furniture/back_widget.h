#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

// Closes the sheet `view` sits in, else pops the router's page: the current route of a view that
// is shown both as a page and in a side sheet.
void popCurrentRoute(QWidget* view);

// The round back button of pages and sheets: closes the sheet it sits in, else pops the route.
class BackWidget : public QWidget {
  Q_OBJECT

 public:
  explicit BackWidget(std::optional<QColor> backgroundColour = std::nullopt,
                      std::optional<QColor> iconColour = std::nullopt,
                      std::optional<QColor> borderColour = std::nullopt, QWidget* parent = nullptr);

  // The colours of the current look.
  QColor fill() const;
  QColor border() const;
  QColor icon() const;
  QSize sizeHint() const override { return {34, 34}; }
  // What a tap does instead, for a page whose way back is its own.
  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::optional<QColor> backgroundColour_, iconColour_, borderColour_;
  std::function<void()> onTap_;
};
