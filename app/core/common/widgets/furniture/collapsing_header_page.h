#pragma once

#include <QPointer>
#include <QWidget>

class CollapsingHeader;
class QScrollArea;
class QVBoxLayout;

// A scrolling page under a CollapsingHeader, with an optional strip (a PinnedTabStrip) held just
// beneath it. Pinned, the header shrinks from its maximum to its minimum as the content scrolls
// and stays; floating, it keeps its height, slides away as the content scrolls down and comes
// back as soon as it scrolls up. The scroll range counts the header and the strip, so the top of
// the content starts below them and its end scrolls into view above the window's bottom edge.
class CollapsingHeaderPage : public QWidget {
  Q_OBJECT

 public:
  enum class Behaviour { pinned, floating };

  // Takes ownership of `header`.
  explicit CollapsingHeaderPage(CollapsingHeader* header, Behaviour behaviour = Behaviour::pinned,
                                QWidget* parent = nullptr);
  ~CollapsingHeaderPage() override;

  // Takes ownership; replaces the strip or the content shown before.
  void setPinnedStrip(QWidget* strip);
  void setContent(QWidget* content);

  Behaviour behaviour() const { return behaviour_; }
  CollapsingHeader* header() const { return header_; }
  QWidget* pinnedStrip() const { return strip_; }
  QWidget* content() const { return content_; }
  QScrollArea* scrollArea() const { return scroll_; }

  int offset() const;
  void setOffset(int offset);
  // How much of the header shows: its current height when pinned, the part not slid away when
  // floating.
  int headerShown() const;
  // The height the header and the strip cover at the top of the scrolled content right now.
  int coveredHeight() const;
  // Scrolls the least that shows `widget` (inside the content) whole below the header and strip.
  void reveal(QWidget* widget);

 signals:
  void offsetChanged(int offset);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int stripHeight() const;
  // The most the header and the strip cover once the content has scrolled: what paging and
  // revealing a control keep clear of.
  int coveredAtRest() const;
  void relayout();
  void place();

  Behaviour behaviour_;
  CollapsingHeader* header_;
  QPointer<QWidget> strip_;
  QPointer<QWidget> content_;
  QScrollArea* scroll_;
  QWidget* body_;
  QVBoxLayout* column_;
  // Floating: the part of the header shown, and the offset it was worked out at.
  int shown_ = 0;
  int lastOffset_ = 0;
  QMetaObject::Connection focusWatch_;
};
