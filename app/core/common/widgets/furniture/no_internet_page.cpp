#include "core/common/widgets/furniture/no_internet_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/all_images.h"
#include "core/utils/text_styles.h"

NoInternetPage::NoInternetPage(std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("NoInternetPage"));
  auto* column = new QVBoxLayout(this);
  column->addStretch(1);
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("offlinePicture"));
  QPixmap offline(QStringLiteral(":/") + AllImages::instance().offline);
  // Without the bundled picture a drawn crossed-out globe stands in.
  picture->setPixmap(offline.isNull() ? kitGlyphPixmap(KitGlyph::cross, 96, kitTheme(this).hint())
                                      : offline.scaledToWidth(200, Qt::SmoothTransformation));
  column->addWidget(picture, 0, Qt::AlignHCenter);
  auto* text = new QLabel(kMessage, this);
  text->setObjectName(QStringLiteral("offlineText"));
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  text->setMaximumWidth(265);
  const TextStyle style = textBoldLg(this);
  text->setFont(style.font);
  column->addSpacing(16);
  // Centred by stretches, not by alignment: an aligned item is given the height its text takes
  // at the page's full width, which cut the wrapped lines off on a wide page.
  auto* textRow = new QHBoxLayout;
  textRow->addStretch(1);
  textRow->addWidget(text, 1);
  textRow->addStretch(1);
  column->addLayout(textRow);
  auto* retry = new KitButton(QStringLiteral("Try Again"), KitButton::Kind::secondary, 48, this);
  retry->setObjectName(QStringLiteral("retryButton"));
  connect(retry, &KitButton::clicked, this, [onRetry = std::move(onRetry)] {
    if (onRetry) onRetry();
  });
  column->addSpacing(16);
  column->addWidget(retry, 0, Qt::AlignHCenter);
  column->addStretch(1);
}
