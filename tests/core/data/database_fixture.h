#pragma once

// A real database file in a temporary folder for each test, with small helpers to read it
// behind the typed layer's back.

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <QDir>
#include <memory>

#include "core/data/datasources/database/database.h"
#include "support/await.h"
#include "support/temp_dir.h"

class DatabaseTest : public ::testing::Test {
 protected:
  QString path() const { return dir_.filePath(QStringLiteral("db/database.db")); }

  // Opens (on first statement) the file at path().
  Database& database() {
    if (!database_) database_ = std::make_unique<Database>(connect(path()));
    return *database_;
  }

  // Closes the typed connection so the file can be inspected or reopened.
  void close() { database_.reset(); }

  // A direct connection, for building fixture files and checking what was stored.
  std::unique_ptr<SQLite::Database> raw() {
    QDir().mkpath(QFileInfo(path()).absolutePath());
    return std::make_unique<SQLite::Database>(path().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  }

  qint64 countRows(const QString& table) {
    const auto rows = awaitTask(database().customSelect(QStringLiteral("SELECT COUNT(*) FROM ") + table));
    return rows.front().values().front().toInteger();
  }

  TestDir dir_;
  std::unique_ptr<Database> database_;
};

// A question row with every column given; `id` doubles as the service id.
inline QuestionsCompanion questionRecord(qint64 id, qint64 catId = 1, QString type = QStringLiteral("obj")) {
  return QuestionsCompanion{.id = id,
                            .questionId = id,
                            .catId = catId,
                            .refId = 0,
                            .examBody = QStringLiteral("jamb"),
                            .examYear = 2000 + id % 5,
                            .question = QStringLiteral("Question %1").arg(id),
                            .optionA = QStringLiteral("a"),
                            .optionB = QStringLiteral("b"),
                            .optionC = QStringLiteral("c"),
                            .optionD = QStringLiteral("d"),
                            .optionE = QString(),
                            .correctAnswer = QStringLiteral("a"),
                            .photo = QString(),
                            .explanation = QStringLiteral("because"),
                            .isHidden = false,
                            .type = std::move(type),
                            .editorImages = QStringLiteral("[]"),
                            .dateAdded = 1700000000,
                            .dateUpdated = 1700000001};
}
