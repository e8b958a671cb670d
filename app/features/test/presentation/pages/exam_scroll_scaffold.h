#pragma once

#include <QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The scrolling body the exam page and the corrections page share: a frameless scroll area
// whose body follows its width, and in the body a column, 8 pixels below the top, that opens with
// the column the page puts its question card in. Given a width, the column keeps to it and stands
// in the middle of a wider body.
struct ExamScrollScaffold {
  QScrollArea* scroll = nullptr;
  QWidget* body = nullptr;
  QVBoxLayout* column = nullptr;      // the body's column; the page adds what follows the card
  QVBoxLayout* cardColumn = nullptr;  // where the page puts its card

  static ExamScrollScaffold build(QWidget* parent, const QString& objectName, int columnWidth = 0);
  // Ends the column with `roomBelow` pixels under what it holds, so that its end scrolls clear of
  // the page's floating panel, and hands the body to the scroll area.
  void finish(int roomBelow) const;
};
