#pragma once

// The application's own artwork by its asset path ("assets/images/gold.svg"): read from the
// resources, vector pictures drawn at the size asked for, bitmaps scaled to fit it; at twice the
// size for high-density screens.

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// The picture fitted inside size × size logical pixels, keeping its proportions; null when the
// resources have no such picture.
QPixmap assetPicture(const QString& path, QSize size);

// Draws the picture fitted inside the area and centred in it; false (and nothing drawn) when the
// resources have no such picture.
bool paintAssetPicture(QPainter& painter, const QString& path, const QRectF& area);

// Draws the picture scaled to cover the area, cropped to it around its centre; false when missing.
bool paintAssetCover(QPainter& painter, const QString& path, const QRectF& area);
