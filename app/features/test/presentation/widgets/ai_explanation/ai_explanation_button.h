#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "core/apis/quick_api.h"
#include "features/test/domain/entities/question_entity.h"

class AiButton;

// The AI explanation of one question as the explanation sheet offers it: the pill button, the
// request through a fresh service client, then the AI sheet with the text or the snack bar
// "Failed to get AI explanation". Hidden for questions that get no AI explanation.
class AiExplanationButton : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kLabel = QStringLiteral("Get Kelvora's AI Explanation");
  static inline const QString kFailure = QStringLiteral("Failed to get AI explanation");

  // Builds the service client of one request. The default one keeps explanations in the
  // registered question store and reads everything else app-wide.
  using ApiFactory = std::function<QuickApi()>;

  explicit AiExplanationButton(QuestionEntity question, QWidget* parent = nullptr, ApiFactory apiFactory = {});

  // Only objective questions of the main bank: no passage, no novel.
  static bool offersAiExplanation(const QuestionEntity& question);

  // Shows another question (the sheet's Previous and Next); a running request goes on.
  void setQuestion(QuestionEntity question);
  const QuestionEntity& question() const { return question_; }

  bool isLoading() const { return loading_; }
  AiButton* button() const { return button_; }

  // Runs one request; ignored while one runs.
  void getAiExplanation();

 signals:
  void loadingChanged(bool loading);
  // After the AI sheet opened with the text, or the failure was shown.
  void explanationShown(const QString& text);
  void explanationFailed();

 private:
  void finish(const QString& text);
  void fail();
  void setLoading(bool loading);

  QuestionEntity question_;
  ApiFactory apiFactory_;
  AiButton* button_ = nullptr;
  bool loading_ = false;
};
