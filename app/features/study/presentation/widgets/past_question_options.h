#pragma once

#include <QList>
#include <QString>

#include "features/test/domain/entities/question_type.h"

// The option lists of the past-question pages (the launcher, the reader and the videos): label
// shown, value sent; "All" sends the empty value.
const QList<QuestionType>& pastQuestionTypeOptions();
const QList<QuestionType>& pastExamTypeOptions();

// The label of the option whose value is `value`; "All" for an unknown one.
QString pastOptionLabel(const QList<QuestionType>& options, const QString& value);
