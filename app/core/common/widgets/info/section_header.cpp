/*
 * Lays out a section's title row and, when a route name is given, an edit button at its end. One
 * opener is shared by all headers: setSectionEditOpener() stores it, and a press on the button
 * calls it with the header and its tab. Colours and fonts are set in kitFollowLook callbacks,
 * apart from the layout work in the constructors.
 */
#include "core/common/widgets/info/section_header.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/common/widgets/button.h"
#include "core/common/widgets/info/info_label_styles.h"
#include "core/utils/text_styles.h"

namespace {

// Built on first use, so it can be set at any point of start-up. It starts empty, and a press does
// nothing until an opener is set.
SectionEditOpener& sectionEditOpener() {
  static SectionEditOpener opener;
  return opener;
}

// A pen, drawn in the button's red.
const QByteArray kPen = QByteArrayLiteral(
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 24 24" fill="none" )"
    R"(stroke="currentColor" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round">)"
    R"(<path d="M4 20h4L19 9l-4-4L4 16z"/><path d="M13.5 6.5l4 4"/></svg>)");

}  // namespace

void setSectionEditOpener(SectionEditOpener opener) { sectionEditOpener() = std::move(opener); }

SectionHeader::SectionHeader(QString title, QWidget* icon, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SectionHeader"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  if (icon) {
    icon->setParent(this);
    row->addWidget(icon, 0, Qt::AlignVCenter);
  }
  // The stretch of 1 below gives the title the spare width, which is what pushes a button added
  // later to the row's end.
  title_ = new QLabel(std::move(title), this);
  title_->setObjectName(QStringLiteral("title"));
  title_->setWordWrap(true);
  row->addWidget(title_, 1, Qt::AlignVCenter);
  kitFollowLook(this, [this] { restyle(); });
}

SectionHeader::SectionHeader(QString title, std::optional<QString> actionLabel, std::optional<QString> routeName,
                             QWidget* icon, QString tab, QWidget* parent)
    : SectionHeader(std::move(title), icon, parent) {
  tab_ = std::move(tab);
  // The tab is stored before this, so tab() answers even without a button. A label without a route
  // name shows nothing.
  if (!routeName) return;
  edit_ = new Button(actionLabel.value_or(QString()), {}, this);
  edit_->setObjectName(QStringLiteral("sectionEditButton"));
  edit_->setButtonWidth(kEditWidth);
  edit_->setRadius(200);
  edit_->setHasShadow(false);
  edit_->setFontWeight(QFont::Medium);
  auto* pen = new QLabel(edit_);
  pen->setFixedSize(20, 20);
  edit_->setSuffix(pen);
  edit_->setOnPressed([this] {
    // The page opens in the side sheet over this header's window.
    if (const SectionEditOpener& opener = sectionEditOpener()) opener(this, tab_);
  });
  layout()->addWidget(edit_);
  // The pen is a pixmap and keeps the red it was drawn with, so it is drawn again here together
  // with the text colour.
  kitFollowLook(edit_, [this, pen] {
    const QColor red = kitTheme(this).brand();
    edit_->setColor(Qt::transparent);
    edit_->setBorderColor(Qt::transparent);
    edit_->setTextColor(red);
    pen->setPixmap(renderSvg(kPen, QSize(20, 20), svgColor(red)));
  });
}

QString SectionHeader::title() const { return title_->text(); }

void SectionHeader::restyle() { info_label_styles::apply(title_, info_label_styles::title(this)); }
