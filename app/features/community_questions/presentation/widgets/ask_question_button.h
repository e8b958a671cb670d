#pragma once

#include <functional>

class QWidget;
class RoundedButton;

// The floating "Ask a Question" of the question lists: 240 x 56, dark in the light look and
// light in the dark one, with a leading "+".
RoundedButton* askQuestionButton(std::function<void()> onPressed, QWidget* parent);
