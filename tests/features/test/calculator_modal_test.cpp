// The calculator sheet under the offscreen platform: its keys, its display and its close action.
#include <gtest/gtest.h>

#include <QLabel>
#include <QtTest/QTest>
#include <map>
#include <memory>

#include "core/common/widgets/overlay/overlay_host.h"
#include "features/test/presentation/widgets/calculator/calculator_modal.h"

namespace calculator_modal_test {

class CalculatorModalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    window_->resize(1100, 900);
    window_->show();
  }

  // Opens a fresh calculator in a sheet whose close action closes that sheet.
  CalculatorModal* open() {
    auto closes = std::make_shared<QPointer<CalculatorModal>>();
    auto* modal = new CalculatorModal([this, closes] {
      ++closeCount_;
      OverlayHost::of(window_.get())->close(*closes);
    });
    *closes = modal;
    OverlayHost::of(window_.get())->showBottomSheet(modal);
    return modal;
  }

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
  EXPECT_GT(modal->key("0")->width(), modal->key(".")->width() * 19 / 10);
}

TEST_F(CalculatorModalTest, AFreshSheetShowsZeroOnBothLines) {
  CalculatorModal* modal = open();
  EXPECT_EQ(modal->expressionLine()->text(), "0");
  EXPECT_EQ(modal->resultLine()->text(), "0");
  press(modal, "=%⌫");
  EXPECT_EQ(modal->expressionLine()->text(), "0");
  EXPECT_EQ(modal->resultLine()->text(), "0");
}

TEST_F(CalculatorModalTest, KeysDriveTheDisplayAndAFailureShowsErrorInRedForOneKey) {
  CalculatorModal* modal = open();
  const QColor normal = modal->resultColor();
  press(modal, "2+3×4");
  EXPECT_EQ(modal->expressionLine()->text(), "2+3×4");
  EXPECT_EQ(modal->resultLine()->text(), "14");
  press(modal, "C5÷0");
  EXPECT_EQ(modal->resultLine()->text(), "5");
  press(modal, "=");
  EXPECT_EQ(modal->resultLine()->text(), "Error");
  EXPECT_EQ(modal->resultColor(), QColor(0xD3, 0x2F, 0x2F));
  EXPECT_NE(normal, modal->resultColor());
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

  CalculatorModal* again = open();
  EXPECT_EQ(again->expressionLine()->text(), "0");
  EXPECT_EQ(again->resultLine()->text(), "0");
  auto* againHeader = again->findChild<QWidget*>("calculatorHeader");
  QTest::mouseClick(againHeader, Qt::LeftButton, {}, QPoint(againHeader->width() - 10, againHeader->height() / 2));
  EXPECT_EQ(closeCount_, 2);
}

}  // namespace calculator_modal_test
