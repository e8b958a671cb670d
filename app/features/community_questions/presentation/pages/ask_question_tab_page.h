#pragma once

#include <QWidget>

class Navigation;

// The social hub's questions tab: the member's own questions and the two community lists, each
// a card that opens its page.
class AskQuestionTabPage : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kSchoolText = QStringLiteral(
      "Questions posted or answered here pertain to specific schools. You can find responses to inquiries about "
      "departments, courses, change of course, school cut-off, admissions, and criteria for admission into particular "
      "institutions. Join us to answer questions or post your own inquiries related to a specific school.");
  static inline const QString kAcademicText = QStringLiteral(
      "Post questions or view solutions related to academic topics. The questions here are specifically focused on "
      "particular subjects (such as Math, English, etc.) or courses (including Science, Engineering, Arts, etc.). This "
      "space is designed for smart, motivated students who want to enhance their studies. Think you\u2019re smart? "
      "Join us to explore challenging questions!");

  explicit AskQuestionTabPage(QWidget* parent = nullptr);

  // Tests route on a router of their own.
  void setRouter(Navigation* router) { router_ = router; }

 private:
  Navigation& router() const;

  Navigation* router_ = nullptr;
};
