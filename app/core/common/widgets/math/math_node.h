#pragma once

#include <QString>
#include <vector>

// The spacing class of an atom; the gap between two atoms depends on their pair of classes.
enum class MathAtomClass : quint8 { Ord, Op, Bin, Rel, Open, Close, Punct, Inner };

// How letters and digits of a symbol are drawn.
enum class MathVariant : quint8 { Normal, Upright, Italic, Bold, BoldItalic, DoubleStruck, Script, SansSerif, Mono };

struct MathNode;
using MathList = std::vector<MathNode>;

// One parsed element of a formula, before layout. Which fields matter depends on `kind`.
struct MathNode {
  enum class Kind : quint8 {
    Symbol,      // `code` drawn in `variant`
    Group,       // `body`, laid out as one ordinary atom
    Fraction,    // `body` over `second`; `thickness` < 0 means the usual rule, 0 none (binomials)
    Radical,     // `body` under the root sign, `second` the index
    Accent,      // `code` over `body`; `wide` lets the accent stretch to the body's width
    OverBar,     // \overline
    UnderBar,    // \underline
    Delimited,   // `left` `body` `right`, the delimiters grown to fit
    Middle,      // a delimiter inside Delimited that grows with it
    SizedDelim,  // `code` at a fixed `amount` ems of height (\big and friends)
    Array,       // `rows` of cells (see the array fields)
    Space,       // `amount` ems wide
    Boxed,       // `body` in a frame
    Style,       // switches the rest of the list to `style`
    Operator,    // a named operator (`text`) or a big symbol (`code`)
    Stack,       // `body` with `second` over it and/or `third` under it; `code`: a stretchy arrow or brace
    Text,        // `text` set as text
    Phantom,     // takes the room of `body` without painting it
  };
  enum class Limits : quint8 { Auto, Above, Side };

  Kind kind = Kind::Symbol;
  MathAtomClass cls = MathAtomClass::Ord;
  MathVariant variant = MathVariant::Normal;
  Limits limits = Limits::Auto;
  bool wide = false;
  bool under = false;  // Accent: below the body
  char32_t code = 0;
  char32_t left = 0, right = 0;  // delimiters; '.' is the empty one, 0 none
  int style = -1;                // forced style: 0 display, 1 text, 2 script, 3 script-script
  qreal amount = 0;
  qreal thickness = -1;
  QString text;

  MathList body, second, third;
  bool hasSup = false, hasSub = false;
  MathList sup, sub;

  // Array only.
  std::vector<std::vector<MathList>> rows;
  QString columns;               // one of l c r per column
  std::vector<int> columnRules;  // column indexes that a vertical rule precedes (columns.size() for the end)
  std::vector<int> rowRules;     // row indexes that a horizontal rule precedes (rows.size() for the end)
  std::vector<qreal> rowGaps;    // extra space in ems after each row (\\[len])
  qreal columnGap = 1;           // ems between columns
  qreal edgeGap = 0;             // ems before the first and after the last column
  qreal rowStretch = 1;          // multiplies the usual row height
  qreal rowExtra = 0;            // ems added between rows
  bool alignPairs = false;       // columns pair up as right|left around a relation
};
