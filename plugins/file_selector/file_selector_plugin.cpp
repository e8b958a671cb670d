// File selection: the system's open and save dialogs, shown without blocking the event loop.

#include "file_selector/file_selector_plugin.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>
#include <QWidget>

#include "common/plugin_support.h"

namespace {

QCoro::Task<MethodResult> runDialog(QPointer<QWidget> view, MethodCall call) {
  const QVariantMap a = plugin::args(call);
  const bool save = call.method == QLatin1String("getSavePath");
  const bool many = call.method == QLatin1String("openFiles");
  if (!save && !many && call.method != QLatin1String("openFile")) {
    co_return methodNotImplemented(QStringLiteral("file_selector"), call.method);
  }
  // Deleted here once answered, not on closing: a dialog that deletes itself goes before the
  // queued resume of the awaited signal reaches it, and the call would never be answered.
  auto* dialog = new QFileDialog(view ? view->window() : nullptr, a.value(QStringLiteral("title")).toString());
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(save ? QFileDialog::AnyFile : many ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  const QStringList filters = a.value(QStringLiteral("filters")).toStringList();
  if (!filters.isEmpty()) dialog->setNameFilters(filters);
  if (a.contains(QStringLiteral("initialDirectory")))
    dialog->setDirectory(a.value(QStringLiteral("initialDirectory")).toString());
  if (a.contains(QStringLiteral("suggestedName")))
    dialog->selectFile(a.value(QStringLiteral("suggestedName")).toString());
  QPointer<QFileDialog> guard(dialog);
  dialog->open();
  const int answer = co_await qCoro(dialog, &QFileDialog::finished);
  if (!guard) co_return plugin::ok(QVariant());
  const QStringList files = guard->selectedFiles();
  guard->deleteLater();
  if (answer != QDialog::Accepted) co_return plugin::ok(QVariant());
  if (many) co_return plugin::ok(files);
  co_return plugin::ok(files.value(0));
}

}  // namespace

void FileSelectorPluginRegisterWithRegistrar(PluginRegistrar* registrar) {
  QPointer<QWidget> view = registrar->view();
  registrar->messenger()->setMethodHandler(QStringLiteral("kelvora/file_selector"),
                                           [view](MethodCall call) { return runDialog(view, std::move(call)); });
}
