#pragma once

#include <QString>
#include <QtGlobal>

// One passage that several comprehension questions share.
struct QuestionRefEntity {
  qint64 id = 0;
  QString content;
  qint64 updateDate = 0;  // Unix seconds of the passage's last change

  bool operator==(const QuestionRefEntity&) const = default;
};
