/*
 * Checks the section header and the info rows inside one small shown page, built afresh for each
 * test by a shared fixture. The tests find the inner labels and the badge by object name, then
 * compare laid-out positions, font weights and palette colours, so renaming those objects breaks
 * the lookups.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/info/info_list.h"
#include "core/common/widgets/info/section_header.h"
#include "core/theme/app_theme.h"
#include "support/eventually.h"

namespace section_header_info_list_test {

const QByteArray kPen = QByteArrayLiteral(
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'><path d='M4 20h4L20 8l-4-4L4 16z'/></svg>");

// Asks for the label's own foreground role, so the result is right whichever palette role the
// label draws its text with.
QColor colourOf(const QLabel* label) { return label->palette().color(label->foregroundRole()); }

// A section as a page holds it: the header with a small icon, then two rows.
struct Section {
  // Owns the rest: adding the header and rows to its layout makes them its children, so the raw
  // pointers below stay valid only as long as the host.
  QWidget host;
  SectionHeader* header;
  QWidget* icon;
  InfoList* first;
  InfoList* second;

  Section() {
    host.setPalette(AppTheme::lightTheme().palette);
    auto* column = new QVBoxLayout(&host);
    icon = new QWidget;
    icon->setFixedSize(16, 16);
    header = new SectionHeader(QStringLiteral("Personal Information"), icon);
    first = new InfoList(kPen, QStringLiteral("Female"), QStringLiteral("Gender"));
    // Long enough to need several lines in the 260 pixel host, so the wrapping check has a real
    // case beside the short "Female".
    second = new InfoList(kPen, QStringLiteral("a rather long value that wraps below its label when the row is narrow"),
                          QStringLiteral("Hobbies"));
    column->addWidget(header);
    column->addWidget(first);
    column->addWidget(second);
    host.resize(260, 240);
    host.show();
    // The tests read positions straight after construction, so the window has to be up and laid
    // out first.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
  }
};

TEST(SectionHeader, ShowsItsTitleWithTheIconFourPixelsBefore) {
  Section section;
  EXPECT_EQ(section.header->title(), QStringLiteral("Personal Information"));
  const auto* title = section.header->findChild<QLabel*>(QStringLiteral("title"));
  ASSERT_NE(title, nullptr);
  // The gap runs from the icon's right edge, x plus its width of 16, to the title's left edge.
  EXPECT_EQ(title->x() - (section.icon->x() + section.icon->width()), 4);
  EXPECT_EQ(title->font().weight(), 600);
  // Nothing but the title: the header carries no button.
  EXPECT_TRUE(section.header->findChildren<QAbstractButton*>().isEmpty());
}

TEST(InfoList, ShowsTheLabelAboveTheValueBesideTheBadge) {
  Section section;
  for (InfoList* row : {section.first, section.second}) {
    const auto* label = row->findChild<QLabel*>(QStringLiteral("label"));
    const auto* value = row->findChild<QLabel*>(QStringLiteral("value"));
    const auto* badge = row->findChild<QWidget*>(QStringLiteral("badge"));
    ASSERT_TRUE(label && value && badge);
    EXPECT_LT(label->y(), value->y());
    // The gap is 12, less 4 that the badge widget already includes: a badge ending at x = 50 needs
    // the label at 58 or further.
    EXPECT_GE(label->x(), badge->x() + badge->width() + 12 - 4);  // the badge's shadow margin
    EXPECT_EQ(value->font().weight(), 500);
    EXPECT_EQ(label->font().weight(), 500);
    // The whole value shows, wrapped when long.
    EXPECT_GE(value->height(), value->heightForWidth(value->width()));
  }
  EXPECT_EQ(section.first->label(), QStringLiteral("Gender"));
  EXPECT_EQ(section.first->value(), QStringLiteral("Female"));
}

TEST(InfoList, LabelsFollowTheLook) {
  Section section;
  const auto* label = section.first->findChild<QLabel*>(QStringLiteral("label"));
  const auto* value = section.first->findChild<QLabel*>(QStringLiteral("value"));
  EXPECT_EQ(colourOf(label), kitThemeOfLook(false).roles.mutedText);
  section.host.setPalette(AppTheme::darkTheme().palette);
  // The palette is changed on the host alone and has to reach the label, possibly on a later event
  // loop turn, hence the polling.
  EXPECT_TRUE(eventually([&] { return colourOf(label) == kitThemeOfLook(true).roles.mutedText; }));
  EXPECT_EQ(colourOf(value), kitThemeOfLook(true).roles.strongText);
  // Readable on the dark page.
  EXPECT_GE(kitContrast(colourOf(label), kitThemeOfLook(true).surface()), 4.5);
}

}  // namespace section_header_info_list_test
