#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class MathText;
class NetworkImage;
class QLabel;

// The written explanation of a question in a rounded grey box: the "Explanation" title with the
// correct-option chip, the answer picture and the explanation text.
class ExplanationCard : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kNotAvailable = QStringLiteral("Explanation not available");

  // `correctOption`: a letter, or empty for none; `answerImage`: a file of the answers folder.
  ExplanationCard(QString explanation, QString correctOption, std::optional<QString> answerImage,
                  QWidget* parent = nullptr);

  // The chip's text ("Correct Option  B"); empty when no option is named.
  QString correctOptionText() const;
  MathText* explanationView() const { return explanation_; }   // null when none is available
  QLabel* notAvailableLabel() const { return notAvailable_; }  // null when there is an explanation
  NetworkImage* answerImageView() const { return answerImage_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString correctOptionText_;
  QLabel* correctOption_ = nullptr;
  MathText* explanation_ = nullptr;
  QLabel* notAvailable_ = nullptr;
  NetworkImage* answerImage_ = nullptr;
};

// An image of the service's storage folder under the question texts: 16 x 16 ring while it
// loads, the error icon on failure.
NetworkImage* storageImage(const QString& folder, const QString& fileName, QWidget* parent);
