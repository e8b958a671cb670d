#pragma once

#include <QWidget>
#include <utility>
#include <vector>

class MathDocument;

// Paints one MathDocument: as tall as its text at the view's width (height for width), or, in
// natural-width mode, exactly as wide and tall as its unwrapped content. Optionally reports
// taps on links.
class MathDocumentView : public QWidget {
  Q_OBJECT

 public:
  // Takes ownership of the document.
  explicit MathDocumentView(MathDocument* document, QWidget* parent = nullptr);

  MathDocument* document() const { return document_; }

  // Lays the text out unwrapped and fixes the view's size to it (a table that scrolls sideways).
  void setNaturalWidth(bool natural);
  bool naturalWidth() const { return natural_; }
  // Whether taps on links are reported through linkActivated.
  void setLinksEnabled(bool enabled);

  // The link address under a point of the view; empty when none.
  QString anchorAt(QPoint point) const;

  bool hasHeightForWidth() const override { return !natural_; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void linkActivated(const QString& address);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void fitNaturalSize();
  void fitWidth() const;
  void onDocumentSizeChanged();

  MathDocument* document_;
  mutable std::vector<std::pair<int, int>> heights_;  // width -> height, the last few asked
  bool natural_ = false;
  bool links_ = false;
  QString pressedAnchor_;
};
