/*
 * Builds the frame once, in the constructor: a tinted panel of fixed width on the left and the
 * step's page in the width that remains. stepKind turns the step string into a kind for each of
 * the three lines, and that kind picks the marker and whether the title is faded. The page is
 * searched for its own terms line before the panel adds one. Panel and label colours are taken
 * from the theme during construction, while StepMarker looks its colours up at each paint.
 */
#include "features/auth/presentation/widgets/desktop_auth_layout_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/router/navigation.h"
#include "core/utils/text_styles.h"
#include "features/auth/presentation/widgets/auth_header.h"
#include "features/auth/presentation/widgets/terms_and_condition.h"

namespace {

constexpr int kPanelWidth = 475;
constexpr int kGap = 79;

// The round marker of one step.
class StepMarker : public QWidget {
 public:
  StepMarker(DesktopAuthLayoutPage::StepKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    // The tick's points in paintEvent are written for this 24 by 24 square, so size and points
    // must change together.
    setFixedSize(24, 24);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    using Kind = DesktopAuthLayoutPage::StepKind;
    // One pixel is left free on each side, a circle 22 across, so that the ring is not clipped at
    // the widget's edge.
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    const ThemeRoles& roles = kitTheme(this).roles;
    // A done step is a filled disc without a ring. The other two share the ring, and only the
    // current one is filled inside it.
    if (kind_ == Kind::done) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(roles.stepDone);
    } else {
      painter.setPen(QPen(roles.stepRing, 1));
      painter.setBrush(kind_ == Kind::current ? QBrush(roles.glyphInk) : QBrush(Qt::NoBrush));
    }
    painter.drawEllipse(circle);
    // The current step gets the tick as well as the done ones; only a later step stays empty.
    if (kind_ != Kind::later) {
      painter.setPen(QPen(roles.onColour, 2));
      painter.drawPolyline(QPolygonF({QPointF(7, 12), QPointF(10.5, 15.5), QPointF(17, 9)}));
    }
  }

 private:
  DesktopAuthLayoutPage::StepKind kind_;
};

// The label belongs to `parent`, whose theme also gives the colour; the caller still has to place
// it in a layout.
QLabel* greyText(const QString& text, int size, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(size);
  label->setFont(font);
  QPalette palette = label->palette();
  // The page-subtitle grey: stepText's grey reads too faintly on the tinted panel in both looks.
  palette.setColor(QPalette::WindowText, kitTheme(parent).roles.subtitleText);
  label->setPalette(palette);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// For step "2", number 1 is done, 2 is current and 3 is later. A step that is not a number
// converts to 0, which makes all three later.
DesktopAuthLayoutPage::StepKind DesktopAuthLayoutPage::stepKind(int number, const QString& step) {
  const int current = step.toInt();
  if (number < current) return StepKind::done;
  return number == current ? StepKind::current : StepKind::later;
}

// `child` may be null, which leaves the panel alone in the row; otherwise this frame becomes its
// parent and so its owner.
DesktopAuthLayoutPage::DesktopAuthLayoutPage(QWidget* child, QString step, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("desktopAuthLayoutPage"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kGap);
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("desktopAuthLayoutPanel"));
  panel->setFixedWidth(kPanelWidth);
  // A plain child widget does not fill itself from its palette by default, so the tint set below
  // would not show without this.
  panel->setAutoFillBackground(true);
  QPalette tint = panel->palette();
  const ThemeData& colours = AppTheme::colours(brightnessOf(parent) == Brightness::dark);
  tint.setColor(QPalette::Window, colours.roles.brandPanel);
  panel->setPalette(tint);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(40, 40, 40, 40);
  column->setSpacing(16);
  column->addWidget(new AuthHeader(panel), 0, Qt::AlignLeft);
  auto* heading = new QLabel(QStringLiteral("Set up your Kelvora account"), panel);
  heading->setWordWrap(true);
  QFont headingFont = heading->font();
  headingFont.setPixelSize(28);
  headingFont.setWeight(QFont::DemiBold);
  heading->setFont(headingFont);
  column->addWidget(heading);
  column->addWidget(greyText(QStringLiteral("Enjoy connection and communication with likeminds, set up\n"
                                            "your profile to connect with a friend/group"),
                             12, panel));
  struct StepText {
    QString title;
    QString subtitle;
  };
  // An empty subtitle means that the step gets no second line.
  const StepText steps[] = {
      {QStringLiteral("Create username"), QStringLiteral("Add a unique username.")},
      {QStringLiteral("Personal Information"), QStringLiteral("Full name, Date of birth, and Bio")},
      {QStringLiteral("Profile Picture"), QString()}};
  for (int i = 0; i < 3; ++i) {
    // The array counts from 0 but the steps from 1, here and in the object name.
    const StepKind kind = stepKind(i + 1, step);
    auto* line = new QWidget(panel);
    line->setObjectName(QStringLiteral("desktopAuthLayoutStep%1").arg(i + 1));
    // Stored as a plain int in the order of the enum: 0 done, 1 current, 2 later. Reordering
    // StepKind changes what readers of this property see.
    line->setProperty("stepKind", static_cast<int>(kind));
    auto* lineRow = new QHBoxLayout(line);
    lineRow->setContentsMargins(0, 0, 0, 0);
    lineRow->addWidget(new StepMarker(kind, line), 0, Qt::AlignTop);
    // Made without a parent; addLayout below hands it to lineRow.
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(steps[i].title, line);
    QFont titleFont = title->font();
    titleFont.setPixelSize(14);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    // Current and later titles are both drawn at 70 percent opacity; only a done one keeps the
    // full text colour.
    if (kind != StepKind::done) {
      QPalette faded = title->palette();
      QColor text = faded.color(QPalette::WindowText);
      text.setAlphaF(0.7);
      faded.setColor(QPalette::WindowText, text);
      title->setPalette(faded);
    }
    texts->addWidget(title);
    if (!steps[i].subtitle.isEmpty()) texts->addWidget(greyText(steps[i].subtitle, 14, line));
    lineRow->addLayout(texts, 1);
    column->addWidget(line);
  }
  // The comparison is on the string itself, so any value but "1" brings the button, and skip_
  // stays null on the first step.
  if (step != QStringLiteral("1")) {
    // The navigation is looked up at the click, from wherever this frame then sits, and not while
    // the panel is being built.
    skip_ = new Button(
        QStringLiteral("Skip Account Setup"), [this] { navigationOf(this).push(QStringLiteral("/main/0")); }, panel);
    skip_->setObjectName(QStringLiteral("skipAccountSetupButton"));
    // At least 166 wide, wider where the label's font needs it, so the label is never cut off.
    skip_->setHugsLabel(16);
    skip_->setMinimumWidth(166);
    skip_->setButtonHeight(44);
    skip_->setColor(palette().color(QPalette::Base));
    // Brand red on the light base, white on the dark one, where the red does not read.
    skip_->setTextColor(colours.roles.emphasisText);
    skip_->setBorderColor(colours.roles.softBorder);
    column->addWidget(skip_, 0, Qt::AlignLeft);
  }
  // Takes up the spare height, which pushes the terms to the foot of the panel.
  column->addStretch();
  // A step whose form tells the terms itself, with its links, is not told them twice.
  if (!child || !child->findChild<TermsAndCondition*>()) {
    auto* terms = greyText(QStringLiteral("By creating an account, you agree to our <u>Privacy policies</u> and "
                                          "<u>Terms of Service</u>"),
                           12, panel);
    terms->setObjectName(QStringLiteral("desktopAuthLayoutTerms"));
    // Set outright instead of leaving QLabel to guess whether the text is markup.
    terms->setTextFormat(Qt::RichText);
    column->addWidget(terms);
  }
  row->addWidget(panel);
  if (child) {
    child->setParent(this);
    // The stretch of 1 gives the page all the width beyond the fixed panel and the gap.
    row->addWidget(child, 1);
  }
}
