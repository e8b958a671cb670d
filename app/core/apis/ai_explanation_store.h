#pragma once

#include <QCoroTask>
#include <QString>
#include <QtGlobal>

// Keeps a question's AI explanation so that it can be shown offline later. The local question
// store of the question bank implements it; the shared client only hands texts over to it.
class AiExplanationStore {
 public:
  virtual ~AiExplanationStore() = default;
  virtual QCoro::Task<> setAiExplanation(QString explanation, qint64 questionId) = 0;
};
