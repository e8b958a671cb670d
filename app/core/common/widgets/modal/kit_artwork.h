#pragma once

// The inline vector pictures of the sheets: the waste bin, camera and gallery.

#include <QByteArray>

QByteArray binSvg();
QByteArray cameraSvg();
QByteArray gallerySvg();
