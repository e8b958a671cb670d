// File selection: the system's open and save dialogs, shown without blocking the event loop.

#include "file_selector/file_selector_plugin.h"

#include <QApplication>
#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>
#include <QWidget>

#include "common/plugin_support.h"

namespace {

// Closes the popups the dialog's fields opened (the completions of a typed file name). Enter on a
// typed name ends the dialog with that list still open: it would keep the keyboard to itself, and
// the window beneath would come back without its keys, Tab and typing lost.
void closePopupsOf(QWidget* dialog) {
  while (QWidget* popup = QApplication::activePopupWidget()) {
    QWidget* owner = popup->focusProxy() ? popup->focusProxy() : popup->parentWidget();
    if (!owner || (owner != dialog && !dialog->isAncestorOf(owner))) return;
    popup->hide();
  }
}

// The file dialog, which closes its fields' popups before it ends, so that it never ends with one
// still holding the keyboard.
class FileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void done(int result) override {
    closePopupsOf(this);
    QFileDialog::done(result);
  }
};

// The window that opened the dialog comes to the front again, with the keyboard on the control
// that opened it.
void giveKeyboardBack(QWidget* window, QWidget* opener) {
  if (!window || !window->isVisible()) return;
  window->activateWindow();
  if (opener && opener->window() == window && opener->isVisible() && opener->isEnabled())
    opener->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<MethodResult> runDialog(QPointer<QWidget> view, MethodCall call) {
  const QVariantMap a = plugin::args(call);
  const bool save = call.method == QLatin1String("getSavePath");
  const bool many = call.method == QLatin1String("openFiles");
  if (!save && !many && call.method != QLatin1String("openFile")) {
    co_return methodNotImplemented(QStringLiteral("file_selector"), call.method);
  }
  QPointer<QWidget> window = view ? view->window() : nullptr;
  QPointer<QWidget> opener = QApplication::focusWidget();
  // Deleted here once answered, not on closing: a dialog that deletes itself goes before the
  // queued resume of the awaited signal reaches it, and the call would never be answered.
  auto* dialog = new FileDialog(window, a.value(QStringLiteral("title")).toString());
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(save ? QFileDialog::AnyFile : many ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  const QStringList filters = a.value(QStringLiteral("filters")).toStringList();
  if (!filters.isEmpty()) dialog->setNameFilters(filters);
  if (a.contains(QStringLiteral("initialDirectory")))
    dialog->setDirectory(a.value(QStringLiteral("initialDirectory")).toString());
  if (a.contains(QStringLiteral("suggestedName")))
    dialog->selectFile(a.value(QStringLiteral("suggestedName")).toString());
  QPointer<FileDialog> guard(dialog);
  dialog->open();
  const int answer = co_await qCoro(dialog, &QFileDialog::finished);
  if (!guard) {
    giveKeyboardBack(window, opener);
    co_return plugin::ok(QVariant());
  }
  const QStringList files = guard->selectedFiles();
  // Resumed on a later turn than the dialog's end: the key that ended it has been handled, and the
  // dialog can go.
  guard->deleteLater();
  giveKeyboardBack(window, opener);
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
