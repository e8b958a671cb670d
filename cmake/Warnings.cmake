# Warnings for the project's own targets; third-party headers come in as system includes.
function(kelvora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()

# One precompiled header list for Qt and the standard library, shared by every target.
function(kelvora_pch target)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QObject> <QtCore/QString> <QtCore/QByteArray> <QtCore/QVariant> <QtCore/QUrl>
    <QtCore/QPointer> <QtWidgets/QWidget> <QtNetwork/QNetworkReply>
    <nlohmann/json.hpp> <qcoro/qcorotask.h>
    <expected> <functional> <memory> <optional> <string> <variant> <vector>)
endfunction()
