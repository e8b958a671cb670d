#include "features/my_account/presentation/widgets/menu_page_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/asset_picture.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/page_column.h"
#include "core/common/widgets/sidebars/menu_icon.h"
#include "core/utils/all_images.h"

MenuPageFrame::MenuPageFrame(const QString& stem, const QString& title, int titlePixels, QWidget* parent)
    : QWidget(parent) {
  // The back button, the heading and the rows stand in one column of a menu's width, centred on
  // the page; the page's picture still covers the whole of it.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  auto* box = new QWidget(this);
  box->setObjectName(stem + QStringLiteral("Column"));
  page_column::addCentred(row, box, page_column::kFormWidth);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(24, 20, 24, 0);
  column->setSpacing(16);
  auto* back = new BackWidget(std::nullopt, std::nullopt, std::nullopt, this);
  back->setObjectName(stem + QStringLiteral("Back"));
  column->addWidget(back, 0, Qt::AlignLeft);
  auto* heading = new QLabel(title, this);
  heading->setObjectName(stem + QStringLiteral("Title"));
  QFont font = heading->font();
  font.setPixelSize(titlePixels);
  font.setWeight(QFont::DemiBold);
  heading->setFont(font);
  column->addWidget(heading);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  list_ = new QWidget(scroll);
  rows_ = new QVBoxLayout(list_);
  rows_->setContentsMargins(0, 0, 0, 24);
  rows_->setSpacing(10);
  rows_->addStretch(1);
  scroll->setWidget(list_);
  // The scroll area turns its widget's fill on: off again, so that the page's picture shows
  // under the rows and beside the column rather than a blank band.
  list_->setAutoFillBackground(false);
  column->addWidget(scroll, 1);

  kitFollowLook(this, [this, heading] {
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, kitTheme(this).roles.titleInk);
    heading->setPalette(palette);
  });
}

void MenuPageFrame::addRow(QWidget* row) {
  // Above the closing stretch, which keeps the rows at the top.
  rows_->insertWidget(rows_->count() - 1, row);
}

void MenuPageFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), surfaceColor(this));
  // The light look's picture is near white; the dark look has its own.
  paintAssetCover(painter, kitIsDark(this) ? AllImages::instance().screenDark : AllImages::instance().screenBg,
                  QRectF(rect()));
}
