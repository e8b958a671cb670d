#include "support/look_check.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/common/widgets/button.h"
#include "support/known_look_findings.h"

namespace {

// ---- colour arithmetic (WCAG 2 relative luminance) ----

double linear(int value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb c) { return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c)); }

double contrast(QRgb a, QRgb b) {
  double la = luminance(a);
  double lb = luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

int distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Colours closer than this are one colour to the eye (and to anti-aliasing's rounding).
constexpr int kSameColour = 30;
// A colour must cover this many pixels to count as ink rather than an anti-aliased edge.
constexpr int kInkPixels = 3;
// How far from the background towards its colour the strongest pixel of a thin stroke gets.
constexpr double kStrongestOfAStroke = 0.6;
// A field's placeholder is painted fainter than its palette colour, by design: a hint, judged by
// the looser rule it always had.
constexpr double kStrongestOfAHint = 0.2;

QString hex(QRgb c) { return QColor(c).name(); }

QRect inWindow(const QWidget* w, const QWidget* window) { return {w->mapTo(window, QPoint(0, 0)), w->size()}; }

// The part of a widget its ancestors let show: scroll viewports and frames clip their content.
QRect visiblePart(const QWidget* w, const QWidget* window) {
  QRect part = inWindow(w, window);
  for (const QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget()) part &= inWindow(a, window);
  return part & window->rect();
}

// ---- what is on top where ----

enum class Hit { shown, underLayer, covered };

struct HitResult {
  Hit hit = Hit::covered;
  QWidget* by = nullptr;
};

// What a click at `point` reaches, seen from `w`: w itself (or a child, or an ancestor when w
// lets clicks through), a full-window layer stacked above it (an open sheet's scrim, a page on
// top), or some smaller widget in the way.
HitResult hitAt(QWidget* window, QWidget* w, QPoint point) {
  QWidget* hit = window->childAt(point);
  if (!hit) hit = window;
  if (hit == w || w->isAncestorOf(hit) || hit->isAncestorOf(w)) return {Hit::shown, hit};
  QWidget* common = hit;
  while (common && !common->isAncestorOf(w)) common = common->parentWidget();
  QWidget* branch = hit;
  while (branch->parentWidget() && branch->parentWidget() != common) branch = branch->parentWidget();
  if (inWindow(branch, window).contains(window->rect())) return {Hit::underLayer, hit};
  // A snack bar goes by itself after a few seconds: what it hides for now is not out of reach.
  for (QWidget* a = hit; a && a != common; a = a->parentWidget())
    if (a->inherits("SnackBar")) return {Hit::underLayer, hit};
  return {Hit::covered, hit};
}

// The app's own buttons show their disabled state themselves and stay enabled for Qt; WCAG
// exempts inactive controls from contrast just as Qt's disabled ones.
bool inactive(const QWidget* w) {
  for (const QWidget* a = w; a; a = a->parentWidget()) {
    if (!a->isEnabled()) return true;
    // Found by class name: the program's widgets may come from its own copy of the classes.
    if (a->inherits("Button") && static_cast<const Button*>(a)->isDisabled()) return true;
  }
  return false;
}

QString describeWidget(const QWidget* w) {
  if (!w) return QStringLiteral("nothing");
  QString text = QString::fromLatin1(w->metaObject()->className());
  if (!w->objectName().isEmpty()) text += QLatin1Char(' ') + w->objectName();
  return text;
}

// ---- text ----

// What a widget shows as text, and the colour it says it paints it in.
struct TextSource {
  QString text;
  std::optional<QRgb> declared;
  bool gradient = false;
  QRect area;  // in the widget's coordinates
  bool placeholder = false;
};

// Views of this system that paint their own text.
bool paintsOwnText(const QWidget* w) {
  static const char* const kViews[] = {"MathHtmlView", "CodeEntry", "QuestionBox", "Slot",
                                       "TextMode",     "CheckList", "ListIcon",    "SimulatorCard"};
  return std::any_of(std::begin(kViews), std::end(kViews), [w](const char* name) { return w->inherits(name); });
}

// Whether a text is nothing but emoji pictographs (flags, a bookmark, a speech bubble): the colour
// emoji font draws them as pictures in their own colours, so like a pixmap they have no text colour
// to judge. Symbols drawn in the text's colour (a check mark, an arrow) lie outside these planes.
bool onlyPictographs(const QString& text) {
  bool any = false;
  for (const char32_t c : text.toUcs4()) {
    if (c == U' ' || c == 0xFE0F || c == 0x200D) continue;  // spaces, emoji presentation, joiners
    if (c < 0x1F000 || c > 0x1FAFF) return false;
    any = true;
  }
  return any;
}

std::optional<TextSource> textOf(QWidget* w) {
  const auto shown = [](QString text) { return text.simplified(); };
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (!label->pixmap().isNull() || label->movie()) return std::nullopt;
    QString text = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
      text = QTextDocumentFragment::fromHtml(text).toPlainText();
    if (shown(text).isEmpty() || onlyPictographs(shown(text))) return std::nullopt;
    return TextSource{shown(text), label->palette().color(label->foregroundRole()).rgb(), false, label->contentsRect()};
  }
  if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    if (shown(button->text()).isEmpty()) return std::nullopt;
    // The middle, where a button centres its label: a round button's corners show the surface
    // around it, which is no part of the label.
    const int inset = std::min(button->width(), button->height()) / 4;
    return TextSource{shown(button->text()), button->palette().color(button->foregroundRole()).rgb(), false,
                      button->rect().adjusted(inset, inset, -inset, -inset)};
  }
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    if (!edit->text().isEmpty())
      return TextSource{edit->text(), edit->palette().color(QPalette::Text).rgb(), false, edit->rect()};
    if (!shown(edit->placeholderText()).isEmpty())
      return TextSource{edit->placeholderText(), edit->palette().color(QPalette::PlaceholderText).rgb(), false,
                        edit->rect(), true};
    return std::nullopt;
  }
  if (auto* edit = qobject_cast<QTextEdit*>(w)) {
    if (shown(edit->toPlainText()).isEmpty()) return std::nullopt;
    return TextSource{shown(edit->toPlainText()).left(60), std::nullopt, false, edit->viewport()->geometry()};
  }
  if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
    if (shown(edit->toPlainText()).isEmpty()) return std::nullopt;
    return TextSource{shown(edit->toPlainText()).left(60), edit->palette().color(QPalette::Text).rgb(), false,
                      edit->viewport()->geometry()};
  }
  if (w->inherits("GradientText")) return TextSource{QString(), std::nullopt, true, w->rect()};
  if (paintsOwnText(w)) return TextSource{QString(), std::nullopt, false, w->rect()};
  return std::nullopt;
}

// The pixels of `area` (window coordinates) in the shot, leaving out what `skip` covers.
std::vector<QRgb> pixels(const QImage& shot, const QRect& area, const QRegion& skip) {
  std::vector<QRgb> out;
  const QRect inside = area & shot.rect();
  out.reserve(size_t(std::max(0, inside.width() * inside.height())));
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (!skip.isEmpty() && skip.contains(QPoint(x, y))) continue;
      out.push_back(line[x] | 0xFF000000u);
    }
  }
  return out;
}

// The colour most pixels have: what the text sits on.
QRgb dominant(const std::vector<QRgb>& colours) {
  QHash<QRgb, int> counts;
  QRgb best = 0;
  int most = -1;
  for (QRgb c : colours) {
    const int n = ++counts[c];
    if (n > most) most = n, best = c;
  }
  return best;
}

// The ink colour that stands out most from `background` and is shared (within a shade) by
// enough pixels to be a stroke rather than an anti-aliased edge; none when nothing stands out.
std::optional<QRgb> strongestInk(const std::vector<QRgb>& colours, QRgb background, int minPixels) {
  QHash<QRgb, int> counts;
  for (QRgb c : colours)
    if (distance(c, background) > kSameColour) ++counts[c];
  if (counts.isEmpty()) return std::nullopt;
  std::vector<QRgb> candidates(counts.keyBegin(), counts.keyEnd());
  std::sort(candidates.begin(), candidates.end(),
            [background](QRgb a, QRgb b) { return contrast(a, background) > contrast(b, background); });
  for (QRgb candidate : candidates) {
    int near = 0;
    for (auto it = counts.cbegin(); it != counts.cend() && near < minPixels; ++it)
      if (distance(it.key(), candidate) <= kSameColour) near += it.value();
    if (near >= minPixels) return candidate;
  }
  return candidates.front();
}

// Whether `ink` is `to` laid mostly over `from`: the anti-aliased edge of a stroke in `to`. Thin
// glyphs (a chevron, a hairline) may have no pixel of their full colour at all, yet their
// strongest pixel comes near it; text faded as a whole (an opacity effect, a dimmed card) never
// does, and is judged by what it paints.
bool blendOf(QRgb ink, QRgb from, QRgb to, double least) {
  const double d[3] = {double(qRed(to) - qRed(from)), double(qGreen(to) - qGreen(from)),
                       double(qBlue(to) - qBlue(from))};
  const double v[3] = {double(qRed(ink) - qRed(from)), double(qGreen(ink) - qGreen(from)),
                       double(qBlue(ink) - qBlue(from))};
  const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  if (length <= 0) return false;
  const double t = (v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / length;
  if (t < least || t > 1.05) return false;
  double off = 0;
  for (int i = 0; i < 3; ++i) off += std::abs(v[i] - t * d[i]);
  return off <= kSameColour;
}

struct Measured {
  double ratio = 21;
  QRgb text = 0;
  QRgb background = 0;
  QString how;
};

// Text colour: the colour the widget declares when its strokes are painted in it, else the
// strongest ink among its pixels (views painting their own colours, rich text). No ink at all
// means the text does not show: ratio 1.
Measured measure(const QImage& shot, const QRect& area, const QRegion& skip, const TextSource& source) {
  const std::vector<QRgb> colours = pixels(shot, area, skip);
  Measured m;
  if (colours.empty()) return m;
  m.background = dominant(colours);
  int ink = 0;
  for (QRgb c : colours) ink += distance(c, m.background) > kSameColour ? 1 : 0;
  if (ink < kInkPixels) {
    m.ratio = 1;
    m.text = m.background;
    m.how = QStringLiteral("no ink");
    return m;
  }
  if (source.gradient) {
    // A gradient runs along the text: it is judged by the middle of its run (the median of
    // the strongest ink of eight strips across it), not by its best or its worst end.
    std::vector<std::pair<double, QRgb>> strips;
    const int step = std::max(1, area.width() / 8);
    for (int x = area.left(); x <= area.right(); x += step) {
      const QRect strip(x, area.top(), std::min(step, area.right() - x + 1), area.height());
      const std::vector<QRgb> stripColours = pixels(shot, strip, skip);
      if (const auto strongest = strongestInk(stripColours, m.background, 2))
        strips.emplace_back(contrast(*strongest, m.background), *strongest);
    }
    if (strips.empty()) return m;
    std::sort(strips.begin(), strips.end());
    const auto& middle = strips[strips.size() / 2];
    m.ratio = middle.first;
    m.text = middle.second;
    m.how = QStringLiteral("gradient, median of %1 strips, lowest %2")
                .arg(strips.size())
                .arg(strips.front().first, 0, 'f', 2);
    return m;
  }
  const std::optional<QRgb> strongest = strongestInk(colours, m.background, kInkPixels);
  if (source.declared && distance(*source.declared, m.background) > kSameColour) {
    int painted = 0;
    for (QRgb c : colours) painted += distance(c, *source.declared) <= kSameColour ? 1 : 0;
    if (painted >= kInkPixels || (strongest && blendOf(*strongest, m.background, *source.declared,
                                                       source.placeholder ? kStrongestOfAHint : kStrongestOfAStroke))) {
      m.text = *source.declared;
      m.ratio = contrast(m.text, m.background);
      m.how = QStringLiteral("palette");
      return m;
    }
  }
  m.text = strongest.value_or(m.background);
  m.ratio = contrast(m.text, m.background);
  m.how = QStringLiteral("pixels");
  return m;
}

// The areas of a widget that its visible children paint over.
QRegion childAreas(const QWidget* w, const QWidget* window) {
  QRegion region;
  for (const QObject* object : w->children()) {
    const auto* child = qobject_cast<const QWidget*>(object);
    if (child && child->isVisible() && !child->isWindow()) region += inWindow(child, window);
  }
  return region;
}

// ---- controls ----

bool pointsAsControl(const QWidget* w) {
  return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

bool isControl(QWidget* w) {
  if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
      qobject_cast<QAbstractSpinBox*>(w))
    return true;
  if (auto* edit = qobject_cast<QTextEdit*>(w)) return !edit->isReadOnly();
  if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) return !edit->isReadOnly();
  return pointsAsControl(w);
}

// A control that shows no text of its own: an icon button.
bool isIconControl(QWidget* w) {
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().trimmed().isEmpty();
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
      qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
    return false;
  // A drop-down field paints its choice or its placeholder at the left: a field, not an icon.
  if (w->inherits("SearchableChoiceDropdown")) return false;
  // A clickable view of its own: an icon when it has no visible children that could show something.
  for (const QObject* object : w->children()) {
    const auto* child = qobject_cast<const QWidget*>(object);
    if (child && child->isVisible()) return false;
  }
  return !textOf(w).has_value();
}

// The colour around a control: its four corners, where a round or rounded shape leaves the
// surface behind it showing.
std::optional<QRgb> cornerColour(const QImage& shot, const QRect& area) {
  const QRect inside = area & shot.rect();
  if (inside.isEmpty()) return std::nullopt;
  return dominant({shot.pixel(inside.topLeft()) | 0xFF000000u, shot.pixel(inside.topRight()) | 0xFF000000u,
                   shot.pixel(inside.bottomLeft()) | 0xFF000000u, shot.pixel(inside.bottomRight()) | 0xFF000000u});
}

bool isFlat(const QImage& shot, const QRect& area) {
  const std::vector<QRgb> colours = pixels(shot, area, {});
  if (colours.empty()) return false;
  const QRgb first = dominant(colours);
  return std::all_of(colours.begin(), colours.end(), [first](QRgb c) { return distance(c, first) <= 12; });
}

// Scroll bars moved while looking for a place where a control shows; put back at the end.
class ScrollKeeper {
 public:
  ~ScrollKeeper() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      if (it->first) it->first->setValue(it->second);
  }
  void set(QScrollBar* bar, int value) {
    if (std::none_of(saved_.begin(), saved_.end(), [bar](const auto& s) { return s.first == bar; }))
      saved_.emplace_back(bar, bar->value());
    bar->setValue(value);
  }

 private:
  std::vector<std::pair<QPointer<QScrollBar>, int>> saved_;
};

// Where a click on the control lands, and whether all of it shows: its centre (or the middle of
// its visible part) and the corners of its visible part must each reach it; nothing when no part
// of it is in the window.
std::optional<HitResult> clickAt(QWidget* window, QWidget* control) {
  const QRect part = visiblePart(control, window);
  if (part.isEmpty()) return std::nullopt;
  const QPoint centre = inWindow(control, window).center();
  const QRect inner = part.width() > 4 && part.height() > 4 ? part.adjusted(2, 2, -2, -2) : part;
  HitResult result{Hit::shown, nullptr};
  for (const QPoint point : {part.contains(centre) ? centre : part.center(), inner.topLeft(), inner.topRight(),
                             inner.bottomLeft(), inner.bottomRight()}) {
    const HitResult hit = hitAt(window, control, point);
    if (hit.hit == Hit::underLayer) return hit;
    if (hit.hit == Hit::covered && result.hit == Hit::shown) result = hit;
  }
  return result;
}

// Where the student can scroll the control to, tried until one shows all of it: as it rests,
// centred in each scroll area around it (innermost first), then at the ends of their ranges,
// where content that the page leaves room for comes out from under a floating panel.
std::optional<HitResult> reach(QWidget* window, QWidget* control, ScrollKeeper& keeper) {
  std::optional<HitResult> best = clickAt(window, control);
  if (best && best->hit != Hit::covered) return best;
  const auto attempt = [&] {
    const std::optional<HitResult> now = clickAt(window, control);
    if (now && (!best || now->hit != Hit::covered)) best = now;
    return best && best->hit != Hit::covered;
  };
  std::vector<QAbstractScrollArea*> areas;
  for (QWidget* a = control->parentWidget(); a && a != window; a = a->parentWidget())
    if (auto* area = qobject_cast<QAbstractScrollArea*>(a)) areas.push_back(area);
  const QPoint centre = control->rect().center();
  for (QAbstractScrollArea* area : areas) {
    auto* scroll = qobject_cast<QScrollArea*>(area);
    if (!scroll) {
      // A list that places its own rows in its viewport (LazyColumn): scrolled by where the row
      // sits in the viewport now, it brings the control to the middle.
      if (!area->viewport()->isAncestorOf(control)) continue;
      const QPoint at = control->mapTo(area->viewport(), centre);
      keeper.set(area->verticalScrollBar(),
                 area->verticalScrollBar()->value() + at.y() - area->viewport()->height() / 2);
      if (attempt()) return best;
      continue;
    }
    if (!scroll->widget() || !scroll->widget()->isAncestorOf(control)) continue;
    const QPoint at = control->mapTo(scroll->widget(), centre);
    keeper.set(scroll->horizontalScrollBar(), at.x() - scroll->viewport()->width() / 2);
    keeper.set(scroll->verticalScrollBar(), at.y() - scroll->viewport()->height() / 2);
    if (attempt()) return best;
  }
  for (QAbstractScrollArea* area : areas) {
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
      if (bar->maximum() == bar->minimum()) continue;
      for (const int value : {bar->maximum(), bar->minimum()}) {
        keeper.set(bar, value);
        if (attempt()) return best;
      }
    }
  }
  return best;
}

QString textForReport(QWidget* w) {
  if (const auto source = textOf(w); source && !source->text.isEmpty()) return source->text.left(60);
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  // A clickable view with labels inside: the first of them names it.
  for (QLabel* label : w->findChildren<QLabel*>())
    if (label->isVisible() && !label->text().isEmpty()) return label->text().simplified().left(60);
  return {};
}

LookFinding finding(LookFinding::Kind kind, QWidget* w, QWidget* window) {
  LookFinding f;
  f.kind = kind;
  f.widgetClass = QString::fromLatin1(w->metaObject()->className());
  f.objectName = w->objectName();
  f.text = textForReport(w);
  f.rect = inWindow(w, window);
  return f;
}

// A sheet's panel rendered alone, without the scrim behind it: what the panel and its content
// paint themselves. Where text sits on transparent pixels, the scrim is its only background.
void checkSheets(QWidget* window, std::vector<LookFinding>& findings) {
  for (QWidget* sheet : window->findChildren<QWidget*>(QStringLiteral("overlaySheet"))) {
    if (!sheet->isVisible()) continue;
    for (QWidget* panel : sheet->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!panel->isVisible() || !panel->objectName().endsWith(QLatin1String("Panel"))) continue;
      QImage alone(panel->size(), QImage::Format_ARGB32_Premultiplied);
      alone.fill(Qt::transparent);
      panel->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
      QStringList bare;
      for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        const std::optional<TextSource> source = textOf(w);
        if (!source) continue;
        const QRect area =
            QRect(w->mapTo(panel, QPoint(0, 0)) + source->area.topLeft(), source->area.size()) & alone.rect();
        int open = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
          for (int x = area.left(); x <= area.right(); ++x) open += qAlpha(alone.pixel(x, y)) < 128 ? 1 : 0;
        if (area.width() * area.height() > 0 && open * 2 > area.width() * area.height())
          bare << describeWidget(w) + (source->text.isEmpty() ? QString() : " \"" + source->text.left(30) + "\"");
      }
      if (bare.isEmpty()) continue;
      QWidget* content = panel->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
      LookFinding f = finding(LookFinding::Kind::sheetOnScrim, content ? content : panel, window);
      f.text.clear();
      f.detail = QStringLiteral("text on the scrim: ") + bare.join(QStringLiteral(", "));
      findings.push_back(f);
    }
  }
}

// Whether a label lays its text out as rich text.
bool richLabel(const QLabel* label) {
  return label->textFormat() == Qt::RichText ||
         (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// A label's lines and how tall they need it to be, from its own layout rules: a word-wrapped or
// rich label as tall as its height for its width, a plain one a line per line break.
int neededHeight(QLabel* label) {
  if (label->wordWrap() || richLabel(label)) {
    const int height = label->heightForWidth(label->width());
    if (height > 0) return height;
  }
  const int lines = int(label->text().count(QLatin1Char('\n'))) + 1;
  const QMargins margins = label->contentsMargins();
  return label->fontMetrics().height() * lines + margins.top() + margins.bottom() + 2 * label->margin();
}

// The scroll area that cuts a text button at its left or right edge while showing no bar to say
// that more lies beyond (a strip of tabs wider than its room); null when none does. A bar on
// show, or the area itself scrolled to let the button in full, is the student's way to it.
QAbstractScrollArea* barlessStripCutting(QAbstractButton* button, QWidget* window) {
  const QRect whole = inWindow(button, window);
  const QRect part = visiblePart(button, window);
  if (part.isEmpty() || (part.left() == whole.left() && part.right() == whole.right())) return nullptr;
  for (QWidget* a = button->parentWidget(); a && a != window; a = a->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(a);
    if (!area || !area->viewport()->isAncestorOf(button)) continue;
    const QRect viewport = inWindow(area->viewport(), window);
    const bool cutHere = (whole.left() < viewport.left() && part.left() == viewport.left()) ||
                         (whole.right() > viewport.right() && part.right() == viewport.right());
    if (!cutHere) continue;
    return area->horizontalScrollBar()->isVisible() ? nullptr : area;
  }
  return nullptr;
}

// Text that shows only in part: a one-line label narrower than its text shows only the start
// of it (one that elides itself ends in an ellipsis and carries the whole text in its tooltip); a
// label lower than its lines loses their tops and bottoms; a button narrower than its label loses
// both ends.
void checkCutText(QWidget* window, const QList<QWidget*>& all, std::vector<LookFinding>& findings) {
  // Fonts leave a little room above and below their letters: a pixel or two of it may go.
  constexpr int kSlack = 3;
  for (QWidget* w : all) {
    if (!w->isVisible() || visiblePart(w, window).isEmpty()) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      const QString text = button->text().simplified().remove(QLatin1Char('&'));
      if (text.isEmpty()) continue;
      int needed = button->fontMetrics().horizontalAdvance(text);
      if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
      if (needed > button->width()) {
        LookFinding f = finding(LookFinding::Kind::cutText, button, window);
        f.detail = QStringLiteral("needs %1 px, has %2").arg(needed).arg(button->width());
        findings.push_back(f);
      } else if (QAbstractScrollArea* strip = barlessStripCutting(button, window)) {
        LookFinding f = finding(LookFinding::Kind::cutText, button, window);
        f.detail = QStringLiteral("cut by the edge of ") + describeWidget(strip);
        findings.push_back(f);
      }
      continue;
    }
    auto* label = qobject_cast<QLabel*>(w);
    if (!label || label->text().simplified().isEmpty() || !label->pixmap().isNull() || label->movie()) continue;
    const QString text = label->text();
    const bool elided = text.endsWith(QChar(0x2026)) && !label->toolTip().isEmpty();
    const int high = neededHeight(label);
    if (high - label->height() > kSlack && !elided) {
      LookFinding f = finding(LookFinding::Kind::cutText, label, window);
      f.detail = QStringLiteral("needs %1 px high, has %2").arg(high).arg(label->height());
      findings.push_back(f);
      continue;
    }
    if (label->wordWrap() || richLabel(label) || text.contains(QLatin1Char('\n'))) continue;
    const int needed = label->fontMetrics().horizontalAdvance(text);
    const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
    if (needed <= room || elided) continue;
    LookFinding f = finding(LookFinding::Kind::cutText, label, window);
    f.detail = QStringLiteral("needs %1 px, has %2").arg(needed).arg(room);
    findings.push_back(f);
  }
}

// ---- text across borders ----

// Whether a widget draws an outline around itself: a framed field, a framed QFrame, a widget
// whose own style sheet gives it a solid border.
bool drawsBorder(const QWidget* w) {
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->hasFrame();
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->hasFrame();
  if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return spin->hasFrame();
  if (auto* frame = qobject_cast<const QFrame*>(w)) {
    if (qobject_cast<const QLabel*>(w)) return false;
    if (frame->frameShape() != QFrame::NoFrame && frame->frameWidth() > 0) return true;
  }
  const QString sheet = w->styleSheet();
  return sheet.contains(QLatin1String("solid")) && sheet.contains(QLatin1String("border"));
}

// Where a label's letters are, in the window: its text's box placed by its alignment in its
// contents, from the top of its capitals (a line leaves room above them) to its last line's
// descenders.
QRect letters(QLabel* label, const QWidget* window) {
  const QRect contents =
      label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
  QSize size;
  if (label->wordWrap() || richLabel(label) || label->text().contains(QLatin1Char('\n'))) {
    size = QSize(contents.width(), std::min(contents.height(), neededHeight(label) - 2 * label->margin()));
  } else {
    size = QSize(std::min(contents.width(), label->fontMetrics().horizontalAdvance(label->text())),
                 std::min(contents.height(), label->fontMetrics().height()));
  }
  QRect box = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, contents);
  const QFontMetrics metrics = label->fontMetrics();
  box = box.adjusted(0, std::max(0, metrics.ascent() - int(std::ceil(metrics.capHeight()))), 0, -1);
  return box.translated(label->mapTo(window, QPoint(0, 0)));
}

// Whether the label, or a panel holding it above `frame`, fills its own background: a floating
// panel hides the border below it, so its text is not read across one.
bool paintsOver(const QWidget* label, const QWidget* frame) {
  for (const QWidget* w = label; w && !w->isAncestorOf(frame); w = w->parentWidget())
    if (w->autoFillBackground()) return true;
  return false;
}

// A label whose letters lie across the outline of a field or a frame that is not its own
// ancestor: laid over it by a layout too tight for both, or placed by hand.
void checkOverBorder(QWidget* window, const QList<QWidget*>& all, std::vector<LookFinding>& findings) {
  std::vector<std::pair<QWidget*, QRect>> framed;
  for (QWidget* w : all)
    if (w->isVisible() && !w->isWindow() && drawsBorder(w)) {
      const QRect part = visiblePart(w, window);
      if (!part.isEmpty()) framed.emplace_back(w, part);
    }
  if (framed.empty()) return;
  for (QWidget* w : all) {
    auto* label = qobject_cast<QLabel*>(w);
    if (!label || !label->isVisible() || label->text().simplified().isEmpty() || !label->pixmap().isNull()) continue;
    const QRect box = letters(label, window) & visiblePart(label, window);
    if (box.isEmpty() || hitAt(window, label, box.center()).hit == Hit::underLayer) continue;
    for (const auto& [frame, part] : framed) {
      if (frame == label || frame->isAncestorOf(label) || label->isAncestorOf(frame) || paintsOver(label, frame))
        continue;
      // Its outline, a couple of pixels wide, where the frame itself shows.
      const QRect outer = inWindow(frame, window);
      const QRect inner = outer.adjusted(2, 2, -2, -2);
      const QRect overlap = box & part;
      if (overlap.isEmpty() || inner.contains(box)) continue;
      // A frame behind a full-window layer that holds the label is not seen there.
      if (hitAt(window, frame, overlap.center()).hit == Hit::underLayer) continue;
      LookFinding f = finding(LookFinding::Kind::overBorder, label, window);
      f.detail = QStringLiteral("across the border of ") + describeWidget(frame);
      findings.push_back(f);
      break;
    }
  }
}

}  // namespace

QString lookKindName(LookFinding::Kind kind) {
  switch (kind) {
    case LookFinding::Kind::lowContrast: return QStringLiteral("low contrast");
    case LookFinding::Kind::emptyIconButton: return QStringLiteral("icon button paints nothing");
    case LookFinding::Kind::outOfReach: return QStringLiteral("out of reach");
    case LookFinding::Kind::covered: return QStringLiteral("covered");
    case LookFinding::Kind::sheetOnScrim: return QStringLiteral("sheet drawn on the scrim");
    case LookFinding::Kind::cutText: return QStringLiteral("text cut");
    case LookFinding::Kind::overBorder: return QStringLiteral("text over a border");
  }
  return {};
}

QString LookFinding::toString() const {
  QString line = lookKindName(kind) + QStringLiteral(": ") + widgetClass;
  if (!objectName.isEmpty()) line += QStringLiteral(" #") + objectName;
  if (!text.isEmpty()) line += QStringLiteral(" \"") + text + QLatin1Char('"');
  if (kind == Kind::lowContrast) line += QStringLiteral(" ratio %1").arg(ratio, 0, 'f', 2);
  line += QStringLiteral(" at %1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
  if (!detail.isEmpty()) line += QStringLiteral(" (") + detail + QLatin1Char(')');
  return line;
}

void settleLayouts() {
  // Activating one layout can ask the layouts around it to run again; a few rounds settle any
  // nesting the pages have.
  for (int round = 0; round < 8; ++round) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

std::vector<LookFinding> lookCheck(QWidget* window, const LookOptions& options) {
  std::vector<LookFinding> findings;
  if (!window || !window->isVisible()) return findings;
  settleLayouts();
  QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The checks work in the window's logical pixels.
  if (shot.size() != window->size()) shot = shot.scaled(window->size());

  const QList<QWidget*> all = window->findChildren<QWidget*>();
  for (QWidget* w : all) {
    if (!w->isVisible() || w->isWindow() || w->width() <= 0 || w->height() <= 0) continue;
    const QRect whole = inWindow(w, window);
    const QRect part = visiblePart(w, window);
    if (part.isEmpty()) continue;
    const HitResult top = hitAt(window, w, part.center());
    if (top.hit != Hit::shown) continue;

    // Text: judged only where all of it is in view; disabled controls are exempt.
    if (const std::optional<TextSource> source = textOf(w); source && !inactive(w)) {
      const QRect area = source->area.translated(whole.topLeft());
      // Too small to hold a line of text: an input kept out of sight that only takes keys.
      const bool readable = area.height() >= 8 && area.width() >= 4;
      if (readable && (area & part) == area) {
        const Measured m = measure(shot, area, childAreas(w, window), *source);
        if (m.ratio < options.minContrast) {
          LookFinding f = finding(LookFinding::Kind::lowContrast, w, window);
          f.ratio = m.ratio;
          f.detail = QStringLiteral("text %1 on %2, %3").arg(hex(m.text), hex(m.background), m.how);
          findings.push_back(f);
        }
      }
    }
    // Icon buttons: a glyph must show in the middle, where icons sit; a plain disc or square
    // there is a button that paints only its shape.
    const QRect middle(whole.x() + whole.width() / 4, whole.y() + whole.height() / 4, std::max(1, whole.width() / 2),
                       std::max(1, whole.height() / 2));
    // An outline with an empty middle (an unticked radio) shows the surface through it.
    const auto filledAndEmpty = [&] {
      if (!isFlat(shot, middle)) return false;
      const std::optional<QRgb> around = cornerColour(shot, whole);
      return isFlat(shot, whole) ||
             (around && distance(shot.pixel(middle.center()) | 0xFF000000u, *around) > kSameColour);
    };
    if (w->isEnabled() && isControl(w) && isIconControl(w) && part == whole && filledAndEmpty()) {
      LookFinding f = finding(LookFinding::Kind::emptyIconButton, w, window);
      f.detail = QStringLiteral("its middle is all %1").arg(hex(shot.pixel(middle.center())));
      findings.push_back(f);
    }
  }
  checkSheets(window, findings);
  if (options.cutText) checkCutText(window, all, findings);
  if (options.overBorder) checkOverBorder(window, all, findings);

  if (options.reachability) {
    ScrollKeeper keeper;
    for (QWidget* w : all) {
      if (!w->isVisible() || w->isWindow() || !w->isEnabled() || !isControl(w) || w->width() <= 0 || w->height() <= 0)
        continue;
      // Behind a full-window layer where it rests: the student closes the layer first.
      if (const std::optional<HitResult> resting = clickAt(window, w); resting && resting->hit == Hit::underLayer)
        continue;
      const std::optional<HitResult> reached = reach(window, w, keeper);
      if (!reached) {
        LookFinding f = finding(LookFinding::Kind::outOfReach, w, window);
        f.detail = QStringLiteral("outside the window %1x%2").arg(window->width()).arg(window->height());
        findings.push_back(f);
      } else if (reached->hit == Hit::covered) {
        LookFinding f = finding(LookFinding::Kind::covered, w, window);
        f.detail = QStringLiteral("under ") + describeWidget(reached->by);
        findings.push_back(f);
      }
    }
  }
  if (options.leaveKnown) std::erase_if(findings, [](const LookFinding& f) { return isKnownLookFinding(f); });
  return findings;
}

QString describe(const std::vector<LookFinding>& findings) {
  QStringList lines;
  for (const LookFinding& f : findings) lines << f.toString();
  return lines.join(QLatin1Char('\n'));
}

QString lookVerdict(QWidget* window, const QString& shot) {
  LookOptions options;
  options.leaveKnown = false;
  std::vector<LookFinding> findings = lookCheck(window, options);
  std::erase_if(findings, [&shot](const LookFinding& f) { return isKnownLookFinding(f, shot); });
  return describe(findings);
}

QColor paintedFill(QWidget* widget) {
  QWidget* window = widget->window();
  settleLayouts();
  const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal ratio = shot.devicePixelRatio();
  const QRect area = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()) & window->rect();
  // Every other pixel is plenty to find the commonest colour of a panel.
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2) ++counts[shot.pixel(qRound(x * ratio), qRound(y * ratio))];
  QRgb commonest = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      commonest = it.key();
    }
  return QColor::fromRgb(commonest);
}

QStringList controlsUnder(QWidget* window, const QRect& area, const QWidget* except) {
  QStringList names;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w == except || (except && except->isAncestorOf(w)) || !w->isVisible() || !w->isEnabled()) continue;
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                         qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                         (qobject_cast<QTextEdit*>(w) && !static_cast<QTextEdit*>(w)->isReadOnly()) ||
                         (qobject_cast<QPlainTextEdit*>(w) && !static_cast<QPlainTextEdit*>(w)->isReadOnly()) ||
                         (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor);
    if (!control) continue;
    // The part of it in view: cut by everything it sits in.
    QRect shown(w->mapTo(window, QPoint(0, 0)), w->size());
    for (QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget())
      shown &= QRect(a->mapTo(window, QPoint(0, 0)), a->size());
    if (shown.isEmpty() || !shown.intersects(area)) continue;
    // Only what the student sees there: nothing (a sheet's scrim, a page on top) above it.
    QWidget* hit = window->childAt(shown.center());
    if (hit && hit != w && !w->isAncestorOf(hit) && !hit->isAncestorOf(w) && !(except && except->isAncestorOf(hit)) &&
        hit != except)
      continue;
    const QString text = qobject_cast<QAbstractButton*>(w) ? static_cast<QAbstractButton*>(w)->text() : QString();
    names << QStringLiteral("%1 %2 \"%3\"").arg(QString::fromUtf8(w->metaObject()->className()), w->objectName(), text);
  }
  return names;
}
