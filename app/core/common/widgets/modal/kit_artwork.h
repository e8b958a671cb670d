#pragma once

// The inline vector pictures of the sheets: the waste bin, camera, gallery and the way out.

#include <QByteArray>

QByteArray binSvg();
QByteArray cameraSvg();
QByteArray gallerySvg();
// An open door with an arrow leaving it: the exit question of the home page.
QByteArray exitSvg();
