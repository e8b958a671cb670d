#include <gtest/gtest.h>

#include <QTest>

#include "core/apis/service_address.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/html_text.h"
#include "core/common/widgets/furniture/overlay_widget.h"
#include "core/theme/app_theme.h"

TEST(Furniture, HtmlTextOpensOnlyHttpsLinksOnTheServiceHost) {
  ServiceAddress::Override service(QStringLiteral("https://service.example"));
  struct Row {
    const char* link;
    bool allowed;
  };
  const Row rows[] = {
      {"https://service.example/page", true},
      {"https://SERVICE.example/page?x=1", true},
      {"http://service.example/page", false},
      {"https://service.example.other.example/page", false},
      {"https://other.example/https://service.example", false},
      {"https://evil.example@service.example.evil.example/", false},
      {"javascript:alert(1)", false},
      {"/relative/page", false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(HtmlText::mayOpen(QUrl(QString::fromLatin1(row.link))), row.allowed) << row.link;
}

TEST(Furniture, HtmlDataWithoutTextShowsDashes) {
  HtmlData empty;
  EXPECT_EQ(empty.toPlainText(), QStringLiteral("--"));
}

TEST(Furniture, BackWidgetBorderIsCallersOnlyInTheLightLook) {
  BackWidget light(std::nullopt, std::nullopt, QColor(Qt::green));
  light.setPalette(AppTheme::lightTheme().palette);
  EXPECT_EQ(light.border(), QColor(Qt::green));
  BackWidget dark(std::nullopt, std::nullopt, QColor(Qt::green));
  dark.setPalette(AppTheme::darkTheme().palette);
  EXPECT_EQ(dark.border(), QColor::fromRgba(BackWidget::kDarkBorder));
  BackWidget plain;
  plain.setPalette(AppTheme::lightTheme().palette);
  EXPECT_EQ(plain.border(), QColor::fromRgba(BackWidget::kLightBorder));
}

TEST(Furniture, OverlayWidgetTakesTapsOnlyWhileVisible) {
  int taps = 0;
  QWidget page;
  page.resize(200, 200);
  auto* overlay = new OverlayWidget(false, [&] { ++taps; }, &page);
  overlay->setGeometry(page.rect());
  page.show();
  EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
  overlay->setOverlayVisible(true);
  EXPECT_FALSE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
  QTest::mouseClick(overlay, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  overlay->setOverlayVisible(false);
  EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
}
