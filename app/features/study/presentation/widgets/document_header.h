#pragma once

#include <QColor>
#include <QString>

class CollapsingHeader;
class QWidget;

// The collapsing header of the brochure and syllabus pages: their title and subtitle beside a
// document icon on a coloured badge.
CollapsingHeader* documentHeader(const QWidget* context, const QString& title, const QString& subtitle,
                                 const QColor& badge);
