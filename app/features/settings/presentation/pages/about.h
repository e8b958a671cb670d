#pragma once

#include <QPointer>
#include <QWidget>

#include "features/settings/presentation/widgets/contact_info.h"

class QVBoxLayout;

// About the application ("about"; also a tab of the settings frame): the service's own text and
// contacts when it sent a customisation, else the built-in text, the app data's e-mail address
// and hotlines, and the buttons of the maker's social pages. Opening it loads both afresh.
class About : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kFirstParagraph = QStringLiteral(
      "The Kelvora app is an e-learning platform designed to support students by offering a range of powerful tools "
      "and resources to help them excel in major exams. It features comprehensive questions and appropriate answers, "
      "along with detailed solutions. This ultimately helps students learn faster and builds their confidence to "
      "tackle similar questions or problems in upcoming exams.");
  static inline const QString kSecondParagraph = QStringLiteral(
      "Kelvora is made by the team behind the Kelvora website, a provider of educational products and services for "
      "secondary-school students, their teachers and their schools: practice questions, study materials, video "
      "lessons and more, on the web and on your computer.");
  static inline const QString kThirdParagraph = QStringLiteral("The bottom line: It’s every student’s ultimate tool!");

  explicit About(QWidget* parent = nullptr, ContactServices services = {});

  QString titleText() const;
  // The value of the info row labelled `label`; empty when there is none.
  QString infoValue(const QString& label) const;
  int socialButtons() const;

 private:
  void render();

  ContactServices services_;
  QVBoxLayout* column_ = nullptr;
  QPointer<QWidget> content_;
};
