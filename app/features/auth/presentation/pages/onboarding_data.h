#pragma once

#include <QList>
#include <QString>

// One welcome slide: its title ("\n" breaks the line) and its picture's asset path.
struct OnboardingModel {
  QString title;
  QString image;
  bool operator==(const OnboardingModel&) const = default;
};

// The four welcome slides, in order.
struct OnboardingData {
  static const QList<OnboardingModel>& data();
};
