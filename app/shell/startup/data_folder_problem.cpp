/*
 * Builds the screen that stands in for the program when the data folder cannot be used, with a
 * single button to close the window. The shorter constructor forwards to the full one, which picks
 * the texts by kind and stacks them in a centred column. Nothing here touches the folder itself.
 * After construction the only activity is the button's click, which starts the closing coroutine
 * and does not wait for it.
 */
#include "shell/startup/data_folder_problem.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/page_column.h"
#include "core/platform/window_manager.h"
#include "core/state/start_detached.h"
#include "core/theme/app_theme.h"
#include "core/utils/text_styles.h"

namespace {

// Plain text is forced because a label otherwise guesses the format, and a reason holding
// something like "<name>" could be taken for markup and vanish.
QLabel* paragraph(const QString& text, const QFont& font, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setFont(font);
  return label;
}

// Runs detached, so no caller sees the result; a failed close is therefore logged here.
QCoro::Task<> closeWindow() {
  WindowManager windowManager;
  const MethodResult closed = co_await windowManager.close();
  if (!closed) qWarning("Window option close failed: %s", qPrintable(closed.error().message));
}

}  // namespace

DataFolderProblem::DataFolderProblem(const QString& folder, const QString& problem, QWidget* parent)
    : DataFolderProblem(Kind::unwritable, folder, problem, parent) {}

DataFolderProblem::DataFolderProblem(Kind kind, const QString& folder, const QString& problem, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("DataFolderProblem"));
  // The program's light look: nothing of the student's own (the chosen look) can be read here.
  const ThemeData& theme = AppTheme::lightTheme();
  setStyleSheet(theme.styleSheet);
  setFont(theme.font);
  setPalette(theme.palette);
  setAutoFillBackground(true);

  auto* column = new QWidget(this);
  auto* lines = new QVBoxLayout(column);
  lines->setContentsMargins(24, 24, 24, 24);
  lines->setSpacing(16);
  // A file in the way shares the title and explanation of an unwritable folder; only its remedy,
  // chosen further down, differs.
  const bool inUse = kind == Kind::inUse;
  auto* title = paragraph(inUse ? kInUseTitle : kTitle, textDisplaySm(this).font, column);
  title->setObjectName(QStringLiteral("dataFolderProblemTitle"));
  lines->addWidget(title);
  lines->addWidget(paragraph(inUse ? kInUseExplanation : kExplanation, textSm(this).font, column));
  // The folder as the system writes it, in a field: a long path scrolls there instead of being cut,
  // and it can be copied into a file manager.
  auto* path = new QLineEdit(QDir::toNativeSeparators(folder), column);
  path->setObjectName(QStringLiteral("dataFolderPath"));
  path->setReadOnly(true);
  path->setFont(textBoldMd(this).font);
  path->setMinimumHeight(40);
  // Setting the text leaves the cursor at its end, which would scroll a long path to its tail;
  // position 0 shows its beginning.
  path->setCursorPosition(0);
  lines->addWidget(path);
  auto* why = paragraph(problem, textSm(this).font, column);
  why->setObjectName(QStringLiteral("dataFolderReason"));
  lines->addWidget(why);
  const QString remedy = inUse ? kInUseRemedy : kind == Kind::fileInTheWay ? kFileRemedy : kRemedy;
  lines->addWidget(paragraph(remedy, textSm(this).font, column));
  auto* close = new KitButton(QStringLiteral("Close"), KitButton::Kind::primary, 48, column);
  close->setObjectName(QStringLiteral("dataFolderClose"));
  connect(close, &KitButton::clicked, this,
          [] { startDetached(closeWindow(), nullptr, QStringLiteral("closing the window")); });
  lines->addSpacing(8);
  lines->addWidget(close, 0, Qt::AlignLeft);

  auto* rows = new QVBoxLayout(this);
  // Equal stretches above and below keep the column in the vertical middle.
  rows->addStretch(1);
  auto* centre = new QHBoxLayout;
  page_column::addCentred(centre, column, page_column::kReadingWidth);
  rows->addLayout(centre);
  rows->addStretch(1);
  close->setFocus();
}
