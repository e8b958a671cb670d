#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

#include "support/look_verdict.h"

class QWidget;

// One thing a student would not be able to read or reach in a window.
struct LookFinding {
  enum class Kind {
    lowContrast,      // text below the contrast floor against what is painted behind it
    emptyIconButton,  // a button without text that paints nothing but a flat colour
    outOfReach,       // an enabled control that no scrolling brings into the window
    covered,          // an enabled control under another widget where it would be clicked
    sheetOnScrim,     // a sheet's panel that lets the scrim show through behind its content
    cutText,          // a label or button whose text runs past its own width or height, so part of it is lost
    overBorder,       // text painted across the border of another widget (a field's outline, a chip's frame)
  };
  Kind kind;
  QString widgetClass;
  QString objectName;
  QString text;
  double ratio = 0;  // the measured contrast, for lowContrast
  QRect rect;        // in the window's coordinates
  QString detail;    // colours measured, or the widget in the way

  QString toString() const;
};

QString lookKindName(LookFinding::Kind kind);

// What the look check measures.
struct LookOptions {
  // WCAG 2 AA for body text.
  double minContrast = 4.5;
  // The reachability checks move scroll areas about (and put them back); a gallery of single
  // views has nothing to scroll.
  bool reachability = true;
  // Labels and buttons that cut their text; an elided text with the whole of it in the tooltip is
  // not cut.
  bool cutText = true;
  // Text laid across another widget's border.
  bool overBorder = true;
  // Leaves out the named findings of pages not mended yet (support/known_look_findings.cpp).
  bool leaveKnown = true;
};

// Looks at a top-level window as it is painted: text contrast, icon buttons that paint
// nothing, cut text, text across another widget's border, controls out of reach or under
// another widget, sheets drawn on their scrim.
// Widgets behind a full-window layer (an open sheet's scrim, a page stacked on top) are not
// what the student sees, so they are left out; disabled controls are exempt from contrast.
std::vector<LookFinding> lookCheck(QWidget* window, const LookOptions& options = {});

// The colour painted over most of `widget` in its window as shown (a panel's fill): for checking a
// panel against the theme role it should paint with in the look it is shown in.
QColor paintedFill(QWidget* widget);

// The enabled controls (buttons, fields, what points with a hand) the student sees in `area` of
// the window, `except` and its children aside: what a floating bar laid there would cover.
QStringList controlsUnder(QWidget* window, const QRect& area, const QWidget* except = nullptr);

// One finding a line, for a test's failure message.
QString describe(const std::vector<LookFinding>& findings);
