// The look check on small windows that each show one fault (and its mended twin): what it
// finds, what it leaves alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "core/common/widgets/overlay/overlay_host.h"
#include "support/known_look_findings.h"
#include "support/look_check.h"
#include "support/settle.h"

namespace look_check_test {

using Kind = LookFinding::Kind;

QPushButton* filledButton(QWidget* parent, const QString& text, const QString& colour) {
  auto* button = new QPushButton(text, parent);
  button->setStyleSheet(
      QStringLiteral("QPushButton { background: #B70C01; color: %1; border: none; padding: 8px 16px; }").arg(colour));
  button->setGeometry(40, 40, 160, 44);
  return button;
}

// A round button of one fill colour; `glyph` drawn on it when given.
QPushButton* roundButton(QWidget* parent, const QString& glyph) {
  auto* button = new QPushButton(glyph, parent);
  button->setStyleSheet(
      QStringLiteral("QPushButton { background: #B70C01; color: white; border: none; border-radius: 20px; "
                     "font-size: 20px; }"));
  button->setGeometry(40, 40, 40, 40);
  return button;
}

// A page 900 high with a button at `buttonY`, in a scroll area filling the window when `scrolls`.
QWidget* tallPage(QWidget* window, int buttonY, bool scrolls) {
  auto* content = new QWidget;
  content->setMinimumHeight(900);
  auto* go = new QPushButton(QStringLiteral("Go"), content);
  go->setObjectName(QStringLiteral("go"));
  go->setGeometry(20, buttonY, 120, 40);
  if (!scrolls) {
    content->setParent(window);
    content->setGeometry(0, 0, 400, 900);
    return content;
  }
  auto* column = new QVBoxLayout(window);
  column->setContentsMargins(0, 0, 0, 0);
  auto* area = new QScrollArea;
  area->setWidget(content);
  area->setWidgetResizable(true);
  column->addWidget(area);
  return content;
}

void buttonBelowTheWindow(QWidget* window, bool scrolls) { tallPage(window, 820, scrolls); }

// A panel floating over the bottom of a scroll area and a button at the end of its content,
// which the page leaves `room` below for scrolling it out from under the panel.
void panelOverTheLastButton(QWidget* window, int room) {
  tallPage(window, 860, true)->setMinimumHeight(900 + room);
  auto* panel = new QLabel(QStringLiteral("20 Questions"), window);
  panel->setObjectName(QStringLiteral("floatingPanel"));
  panel->setAutoFillBackground(true);
  panel->setGeometry(0, 200, 400, 100);
}

// A bottom sheet whose content paints no surface: its text sits on the scrim.
void sheetOnTheScrim(QWidget* window, bool ownSurface) {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("sheetContent"));
  content->setAutoFillBackground(ownSurface);
  content->setMinimumHeight(120);
  auto* column = new QVBoxLayout(content);
  column->addWidget(new QLabel(QStringLiteral("Select Subjects")));
  OverlayHost::of(window)->showBottomSheet(content);
}

// A member's name in a label `width` wide, elided with the whole name in its tooltip when asked.
void nameIn(QWidget* window, int width, bool elided) {
  const QString name = QStringLiteral("Oluwaseun Adebayo-Okonkwo");
  auto* label = new QLabel(name, window);
  label->setGeometry(20, 20, width, 24);
  if (elided) {
    label->setText(label->fontMetrics().elidedText(name, Qt::ElideRight, width));
    label->setToolTip(name);
  }
}

// A field with an error line `gap` pixels below its top edge's line: laid over its border when
// the gap is less than the field's height.
void errorUnderAField(QWidget* window, int gap) {
  auto* field = new QLineEdit(window);
  field->setPlaceholderText(QStringLiteral("Email Address"));
  field->setGeometry(20, 40, 240, 44);
  auto* error = new QLabel(QStringLiteral("Email Address is missing!"), window);
  error->setStyleSheet(QStringLiteral("color: #B70C01;"));
  error->setGeometry(30, 40 + gap, 200, 20);
}

// A label straddling the outline of a framed box beside it, or clear of it.
void labelOnAFrame(QWidget* window, int labelY) {
  auto* frame = new QFrame(window);
  frame->setFrameShape(QFrame::Box);
  frame->setGeometry(20, 60, 240, 80);
  auto* label = new QLabel(QStringLiteral("Kelvora Point 40.0"), window);
  label->setGeometry(30, labelY, 200, 20);
}

// A stat chip's button narrower than its label, or wide enough.
void historyButton(QWidget* window, int width) {
  auto* button = new QPushButton(QStringLiteral("View History"), window);
  button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; }"));
  button->setGeometry(20, 20, width, 32);
}

// A word-wrapped notice `height` high.
void noticeIn(QWidget* window, int height) {
  auto* label =
      new QLabel(QStringLiteral("Your cart is empty. Add study materials from the store to buy them."), window);
  label->setWordWrap(true);
  label->setGeometry(20, 20, 200, height);
}

// A strip of tabs wider than its scroll area, the third tab cut by its right edge; with the bar
// shown, or without one.
void tabStrip(QWidget* window, Qt::ScrollBarPolicy bar) {
  auto* area = new QScrollArea(window);
  area->setGeometry(20, 20, 200, 70);
  area->setHorizontalScrollBarPolicy(bar);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* strip = new QWidget;
  strip->resize(360, 40);
  for (int i = 0; i < 4; ++i) (new QPushButton(QStringLiteral("Weekly"), strip))->setGeometry(i * 90, 4, 86, 32);
  area->setWidget(strip);
}

// Dark text faded by an opacity effect on the card that holds it: what shows is light grey.
void fadedCard(QWidget* window, qreal opacity) {
  auto* card = new QWidget(window);
  card->setGeometry(20, 20, 260, 60);
  auto* label = new QLabel(QStringLiteral("CBT Simulator"), card);
  label->move(10, 10);
  auto* effect = new QGraphicsOpacityEffect(card);
  effect->setOpacity(opacity);
  card->setGraphicsEffect(effect);
}

struct Case {
  const char* name;
  std::function<void(QWidget*)> build;
  std::vector<Kind> expected;  // in the order the check reports them
  bool cutText = true;         // the cut-text check, on as for every screenshot
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LookCheckCases : public ::testing::TestWithParam<Case> {};

TEST_P(LookCheckCases, FindsTheFaultAndLeavesItsMendedTwinAlone) {
  const Case& c = GetParam();
  QWidget window;
  window.resize(400, 300);
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, QColor(0x14, 0x14, 0x19));
  window.setPalette(palette);
  c.build(&window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Sheets slide and fade in.
  ASSERT_TRUE(settled(&window));

  LookOptions options;
  options.cutText = c.cutText;
  const std::vector<LookFinding> findings = lookCheck(&window, options);
  std::vector<Kind> kinds;
  for (const LookFinding& f : findings) kinds.push_back(f.kind);
  EXPECT_EQ(kinds, c.expected) << describe(findings).toStdString();
}

const Case kCases[] = {
    {"BlackOnRedButton", [](QWidget* w) { filledButton(w, "Login", "#141419"); }, {Kind::lowContrast}},
    {"WhiteOnRedButton", [](QWidget* w) { filledButton(w, "Login", "white"); }, {}},
    {"DisabledBlackOnRedButton", [](QWidget* w) { filledButton(w, "Login", "#141419")->setEnabled(false); }, {}},
    {"GreyLabelOnWhite",
     [](QWidget* w) {
       auto* label = new QLabel(QStringLiteral("Select 3 other subjects"), w);
       label->setStyleSheet(QStringLiteral("color: #A1A1B2;"));
       label->move(20, 20);
     },
     {Kind::lowContrast}},
    {"DarkLabelOnWhite",
     [](QWidget* w) { (new QLabel(QStringLiteral("Select 3 other subjects"), w))->move(20, 20); },
     {}},
    // A label of emoji alone is a picture in the emoji font's own colours; text beside an emoji,
    // and symbols drawn in the text's colour, are still judged.
    {"EmojiLabelOnWhite",
     [](QWidget* w) {
       auto* label = new QLabel(QStringLiteral("\U0001F516"), w);
       label->setStyleSheet(QStringLiteral("color: #B70C01;"));
       label->move(20, 20);
     },
     {}},
    {"GreyEmojiAndTextLabelOnWhite",
     [](QWidget* w) {
       auto* label = new QLabel(QStringLiteral("\U0001F516 Save this question"), w);
       label->setStyleSheet(QStringLiteral("color: #A1A1B2;"));
       label->move(20, 20);
     },
     {Kind::lowContrast}},
    {"GreyCheckMarkOnWhite",
     [](QWidget* w) {
       auto* label = new QLabel(QStringLiteral("\u2713"), w);
       label->setStyleSheet(QStringLiteral("color: #A1A1B2; font-size: 20px;"));
       label->move(20, 20);
     },
     {Kind::lowContrast}},
    // A round button whose glyph is missing shows only its fill: its label paints no ink.
    {"RoundButtonWithoutItsGlyph", [](QWidget* w) { roundButton(w, QStringLiteral(" ")); }, {Kind::emptyIconButton}},
    {"RoundButtonWithItsGlyph", [](QWidget* w) { roundButton(w, QStringLiteral("x")); }, {}},
    {"IconButtonPaintingNothing",
     [](QWidget* w) {
       auto* button = new QToolButton(w);
       button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
       button->setGeometry(40, 40, 32, 32);
     },
     {Kind::emptyIconButton}},
    {"ButtonBelowTheWindow", [](QWidget* w) { buttonBelowTheWindow(w, false); }, {Kind::outOfReach}},
    {"ButtonBelowTheWindowInAScrollArea", [](QWidget* w) { buttonBelowTheWindow(w, true); }, {}},
    {"ButtonUnderAFloatingPanel", [](QWidget* w) { panelOverTheLastButton(w, 0); }, {Kind::covered}},
    {"ButtonWithRoomToScrollAboveAFloatingPanel", [](QWidget* w) { panelOverTheLastButton(w, 120); }, {}},
    // Dark text on the scrim over a white page still reads at about 4:1, and the sheet has no surface.
    {"SheetOnTheScrim", [](QWidget* w) { sheetOnTheScrim(w, false); }, {Kind::lowContrast, Kind::sheetOnScrim}},
    // The page below an open sheet is not what the student sees, so its faults wait.
    {"SheetOnItsOwnSurfaceOverAFaultyPage",
     [](QWidget* w) {
       filledButton(w, "Login", "#141419");
       sheetOnTheScrim(w, true);
     },
     {}},
    // A name squeezed beside its buttons loses its end; elided, it keeps the whole in its tooltip.
    {"CutName", [](QWidget* w) { nameIn(w, 60, false); }, {Kind::cutText}, true},
    {"CutNameNotAskedAbout", [](QWidget* w) { nameIn(w, 60, false); }, {}, false},
    {"ElidedNameWithItsTooltip", [](QWidget* w) { nameIn(w, 60, true); }, {}, true},
    {"NameWithRoom", [](QWidget* w) { nameIn(w, 300, false); }, {}, true},
    {"CutButtonLabel", [](QWidget* w) { historyButton(w, 40); }, {Kind::cutText}},
    {"ButtonLabelWithRoom", [](QWidget* w) { historyButton(w, 160); }, {}},
    // A notice lower than its wrapped lines loses their tops and bottoms.
    {"NoticeLowerThanItsLines", [](QWidget* w) { noticeIn(w, 14); }, {Kind::cutText}},
    {"NoticeAsHighAsItsLines", [](QWidget* w) { noticeIn(w, 80); }, {}},
    // Text laid across another widget's outline.
    {"ErrorOverTheFieldsBorder", [](QWidget* w) { errorUnderAField(w, 34); }, {Kind::overBorder}},
    {"ErrorBelowTheField", [](QWidget* w) { errorUnderAField(w, 48); }, {}},
    {"LabelOverAFramesBorder", [](QWidget* w) { labelOnAFrame(w, 52); }, {Kind::overBorder}},
    {"LabelInsideAFrame", [](QWidget* w) { labelOnAFrame(w, 80); }, {}},
    {"LabelAboveAFrame", [](QWidget* w) { labelOnAFrame(w, 30); }, {}},
    {"TabCutByABarlessStrip", [](QWidget* w) { tabStrip(w, Qt::ScrollBarAlwaysOff); }, {Kind::cutText}},
    {"TabAtTheEdgeOfAStripWithItsBar", [](QWidget* w) { tabStrip(w, Qt::ScrollBarAlwaysOn); }, {}},
    // Contrast of what is painted, whatever the palette says.
    {"LightGreyOnWhiteFromTheParentsStyleSheet",
     [](QWidget* w) {
       auto* box = new QWidget(w);
       box->setGeometry(0, 0, 400, 100);
       box->setStyleSheet(QStringLiteral("QLabel { color: #C8C8C8; }"));
       (new QLabel(QStringLiteral("Past Questions"), box))->move(20, 20);
     },
     {Kind::lowContrast}},
    {"LightGreySpanOnWhite",
     [](QWidget* w) {
       auto* label = new QLabel(QStringLiteral("<span style='color:#C8C8C8'>12 Members</span>"), w);
       label->move(20, 20);
     },
     {Kind::lowContrast}},
    {"TextFadedByItsCard", [](QWidget* w) { fadedCard(w, 0.3); }, {Kind::lowContrast}},
    {"TextOnAnUnfadedCard", [](QWidget* w) { fadedCard(w, 1.0); }, {}},
};

INSTANTIATE_TEST_SUITE_P(Windows, LookCheckCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LookCheck, PutsScrolledAreasBackAndMeasuresBlackOnRedAtItsWcagRatio) {
  QWidget window;
  window.resize(400, 300);
  buttonBelowTheWindow(&window, true);
  filledButton(&window, "Login", "#000000");
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* area = window.findChild<QScrollArea*>();
  area->verticalScrollBar()->setValue(0);
  // The out-of-view button makes the check scroll; the student's place stays.
  const std::vector<LookFinding> findings = lookCheck(&window);
  EXPECT_EQ(area->verticalScrollBar()->value(), 0);
  ASSERT_EQ(findings.size(), 1u) << describe(findings).toStdString();
  // Black on #B70C01: (0.1035 + 0.05) / 0.05.
  EXPECT_NEAR(findings.front().ratio, 3.07, 0.02);
  EXPECT_EQ(findings.front().text, QStringLiteral("Login"));
}

// The known findings of pages not mended yet: each named, and each passed over only in the
// screenshot it is kept for.
TEST(KnownLookFindings, EachIsNamedAndKeptOnlyForItsShot) {
  for (const KnownLookFinding& known : knownLookFindings()) {
    SCOPED_TRACE(known.name);
    EXPECT_GT(std::string(known.name).size(), 20u);
    LookFinding f;
    f.kind = known.kind;
    f.widgetClass = QStringLiteral("QLabel");
    if (f.widgetClass != QLatin1String(known.widget)) f.objectName = QString::fromUtf8(known.widget);
    f.text = QString::fromUtf8(known.text) + QStringLiteral(" and the rest");
    const QString shot = QString::fromUtf8(known.shot);
    EXPECT_TRUE(isKnownLookFinding(f, shot + QStringLiteral("-light.png")));
    // A painted view's finding carries no text at all.
    if (std::string(known.text).empty()) {
      LookFinding painted = f;
      painted.text = QString();
      EXPECT_TRUE(isKnownLookFinding(painted, shot + QStringLiteral("-dark.png")));
    }
    if (!shot.isEmpty()) {
      EXPECT_FALSE(isKnownLookFinding(f, QStringLiteral("another-page-light.png")));
      EXPECT_FALSE(isKnownLookFinding(f));
    }
  }
}

}  // namespace look_check_test
