#pragma once

#include <QLabel>
#include <functional>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/rounded_button.h"

// The dark "View Discussion" button of a post's or an event's page, with its comment-count badge.
struct ViewDiscussionButton {
  RoundedButton* button = nullptr;
  QLabel* badge = nullptr;
};

ViewDiscussionButton makeViewDiscussionButton(const ThemeData& theme, std::function<void()> onTap, QWidget* parent);
