// The calculator sheet under the offscreen platform: its keys, its display and its close action.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QtTest/QTest>
#include <map>
#include <memory>

#include "core/common/widgets/overlay/overlay_host.h"
#include "core/theme/app_theme.h"
#include "features/test/presentation/widgets/calculator/calculator_modal.h"
#include "support/app_palette_guard.h"
#include "support/eventually.h"
#include "support/look_verdict.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace calculator_modal_test {

// Clicks the calculator's real key widgets and reads back its two display lines, its colours and
// its geometry. Each test gets its own shown window; open() puts a new CalculatorModal into that
// window's overlay host and press() turns a string into one click per character. The modal does
// not close itself: it calls the action given by open(), which counts the call and asks the host
// to close that sheet. Tests that loop over sizes close each sheet and wait until the host has
// none left before they open the next.
class CalculatorModalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    window_->resize(1100, 900);
    window_->show();
  }

  // Opens a fresh calculator in a sheet whose close action closes that sheet.
  CalculatorModal* open() {
    // The close action has to exist before the modal it closes, so it captures a shared holder
    // that is filled right after construction. The holder is a QPointer, which turns null if the
    // modal is deleted.
    auto closes = std::make_shared<QPointer<CalculatorModal>>();
    auto* modal = new CalculatorModal([this, closes] {
      ++closeCount_;
      OverlayHost::of(window_.get())->close(*closes);
    });
    *closes = modal;
    OverlayHost::of(window_.get())->showBottomSheet(modal);
    return modal;
  }

  // Every key label must be a single UTF-16 unit, as "÷" and "⌫" are, since the string is walked
  // by QChar. A failed assertion leaves only this helper; the calling test runs on.
  static void press(CalculatorModal* modal, const QString& keys) {
    for (const QChar key : keys) {
      QWidget* widget = modal->key(QString(key));
      ASSERT_NE(widget, nullptr) << QString(key).toStdString();
      QTest::mouseClick(widget, Qt::LeftButton);
    }
  }

  std::unique_ptr<QWidget> window_;
  int closeCount_ = 0;
};

TEST_F(CalculatorModalTest, TheTwentyKeysStandInFiveRowsWithADoubleZero) {
  CalculatorModal* modal = open();
  const QString rows[] = {"C±%÷", "789×", "456-", "123+", "0.⌫="};
  // The map sorts by y, so the rows come out from top to bottom. Within a row the labels are
  // appended in the order of the table above, not by position, which is why x is compared
  // separately below.
  std::map<int, QString> byRow;  // the keys' labels by their vertical place, left to right
  for (const QString& row : rows) {
    for (const QChar label : row) {
      QWidget* key = modal->key(QString(label));
      ASSERT_NE(key, nullptr) << QString(label).toStdString();
      EXPECT_EQ(key->height(), CalculatorModal::kKeyHeight);
      byRow[key->mapTo(modal, QPoint(0, 0)).y()] += label;
    }
  }
  ASSERT_EQ(byRow.size(), 5u);
  int index = 0;
  for (const auto& [y, labels] : byRow) EXPECT_EQ(labels, rows[index++]);
  for (const QString& row : rows)
    for (int i = 1; i < row.size(); ++i)
      EXPECT_LT(modal->key(row.mid(i - 1, 1))->x(), modal->key(row.mid(i, 1))->x()) << row.toStdString();
  // Asks for more than 1.9 times the width instead of exactly twice: with a point key 100 wide,
  // the zero must be wider than 190.
  EXPECT_GT(modal->key("0")->width(), modal->key(".")->width() * 19 / 10);
}

// On the windows students have (a 720-high laptop with a task bar leaves 680), every key stays inside
// the window and big enough to hit; where there is room the keys keep their full height.
TEST_F(CalculatorModalTest, EveryKeyStaysInsideTheWindowsStudentsHave) {
  const QSize sizes[] = {{1100, 900}, {1366, 728}, {1280, 720}, {1280, 680}, {1024, 640}, {1024, 600}};
  for (const QSize& size : sizes) {
    SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
    window_->resize(size);
    CalculatorModal* modal = open();
    // The sheet must have stopped moving and the layouts must be done before any key is measured,
    // or the rectangles would belong to a passing state.
    ASSERT_TRUE(atRest(window_.get()));
    settleLayouts();
    for (const QChar label : QStringLiteral("C±%÷789×456-123+0.⌫=")) {
      QWidget* key = modal->key(QString(label));
      ASSERT_NE(key, nullptr);
      // A key's own position is relative to its parent, so it is mapped to the window before the
      // two are compared.
      const QRect onWindow(key->mapTo(window_.get(), QPoint(0, 0)), key->size());
      EXPECT_TRUE(window_->rect().contains(onWindow)) << QString(label).toStdString();
      EXPECT_GE(key->height(), CalculatorModal::kMinKeyHeight) << QString(label).toStdString();
      // Only the 1100 x 900 entry reaches this height; at the other sizes the keys may shrink,
      // down to kMinKeyHeight.
      if (size.height() >= 900) {
        EXPECT_EQ(key->height(), CalculatorModal::kKeyHeight);
      }
    }
    OverlayHost::of(window_.get())->close(modal);
    // Closing may take a while to finish, and a sheet still listed would lie under the one opened
    // for the next size.
    ASSERT_TRUE(eventually([&] { return OverlayHost::of(window_.get())->sheets().empty(); }));
  }
}

// What the student sees at the common laptop sizes, light and dark: saved for people to look at, and
// looked at by the look check.
TEST_F(CalculatorModalTest, ReadsWholeAtLaptopSizesInBothLooks) {
  // The palette belongs to the whole application and the loop ends on the dark one, so later tests
  // would inherit it. The style sheet needs no such care, as it is set on this test's window
  // alone.
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    const ThemeData& theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    window_->setStyleSheet(theme.styleSheet);
    for (const QSize& size : {QSize(1280, 720), QSize(1366, 768)}) {
      // Size and look are both part of the name, so the four pictures do not overwrite each other;
      // the first is exam-calculator-1280x720-light.png.
      const QString name = QStringLiteral("exam-calculator-%1x%2-%3.png")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
      SCOPED_TRACE(name.toStdString());
      window_->resize(size);
      CalculatorModal* modal = open();
      ASSERT_TRUE(settled(window_.get()));
      const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
      QDir().mkpath(folder);
      ASSERT_TRUE(window_->grab().save(folder + name));
      // An empty verdict means there is no complaint; comparing it as text puts the complaint
      // itself into the failure message.
      EXPECT_EQ(lookVerdict(window_.get(), name).toStdString(), "");
      OverlayHost::of(window_.get())->close(modal);
      ASSERT_TRUE(eventually([&] { return OverlayHost::of(window_.get())->sheets().empty(); }));
    }
  }
}

TEST_F(CalculatorModalTest, AFreshSheetShowsZeroOnBothLines) {
  CalculatorModal* modal = open();
  EXPECT_EQ(modal->expressionLine()->text(), "0");
  EXPECT_EQ(modal->resultLine()->text(), "0");
  // These keys have nothing to act on. The expression stays empty, and the display shows an empty
  // expression as "0".
  press(modal, "=%⌫");
  EXPECT_EQ(modal->expressionLine()->text(), "0");
  EXPECT_EQ(modal->resultLine()->text(), "0");
}

TEST_F(CalculatorModalTest, KeysDriveTheDisplayAndAFailureShowsErrorInRedForOneKey) {
  CalculatorModal* modal = open();
  // Taken before any failure, so that the end of the test can check for a return to this very
  // colour.
  const QColor normal = modal->resultColor();
  press(modal, "2+3×4");
  EXPECT_EQ(modal->expressionLine()->text(), "2+3×4");
  EXPECT_EQ(modal->resultLine()->text(), "14");
  // The leading "C" clears the previous sum. Dividing by zero does not disturb the preview, which
  // stays at 5 until "=" is pressed.
  press(modal, "C5÷0");
  EXPECT_EQ(modal->resultLine()->text(), "5");
  press(modal, "=");
  EXPECT_EQ(modal->resultLine()->text(), "Error");
  EXPECT_EQ(modal->resultColor(), QColor(0xD3, 0x2F, 0x2F));
  EXPECT_NE(normal, modal->resultColor());
  // The word and the colour part ways here: the next key ends the error state and with it the red,
  // while "Error" stays because "5÷0+" still has no value to replace it.
  press(modal, "+");
  EXPECT_EQ(modal->expressionLine()->text(), "5÷0+");
  EXPECT_EQ(modal->resultLine()->text(), "Error");
  EXPECT_EQ(modal->resultColor(), normal);
}

TEST_F(CalculatorModalTest, TheWholeHeaderClosesAndAReopenedSheetStartsAfresh) {
  CalculatorModal* modal = open();
  press(modal, "7×6=");
  EXPECT_EQ(modal->resultLine()->text(), "42");
  auto* header = modal->findChild<QWidget*>("calculatorHeader");
  ASSERT_NE(header, nullptr);
  // Once on the title's side, once on the close icon's side.
  QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(10, header->height() / 2));
  EXPECT_EQ(closeCount_, 1);
  EXPECT_EQ(OverlayHost::of(window_.get())->top(), nullptr);

  // From here on only the new modal is used; the closed one may already be deleted.
  CalculatorModal* again = open();
  EXPECT_EQ(again->expressionLine()->text(), "0");
  EXPECT_EQ(again->resultLine()->text(), "0");
  auto* againHeader = again->findChild<QWidget*>("calculatorHeader");
  QTest::mouseClick(againHeader, Qt::LeftButton, {}, QPoint(againHeader->width() - 10, againHeader->height() / 2));
  // The count runs over both sheets, so 2 means one close for each click.
  EXPECT_EQ(closeCount_, 2);
}

}  // namespace calculator_modal_test
