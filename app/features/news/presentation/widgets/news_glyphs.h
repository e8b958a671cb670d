#pragma once

#include <QColor>
#include <QWidget>

// The small line icons of the news pages, drawn in one colour.
class NewsGlyph : public QWidget {
  Q_OBJECT

 public:
  enum class Kind { filter, share, chat, calendar, close };

  NewsGlyph(Kind kind, int size, QColor colour, QWidget* parent = nullptr);
  Kind kind() const { return kind_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Kind kind_;
  QColor colour_;
};
