# Warnings for the project's own targets; third-party headers come in as system includes.
function(kelvora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  # When it optimises (it does not warn otherwise), g++ 12 loses track of which alternative a
  # std::variant or std::optional of Qt's shared types holds, and reports its storage as maybe
  # uninitialised: dozens of false reports in the state holders, none a read of an unset value.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-maybe-uninitialized>)
  endif()
endfunction()

# One precompiled header list for Qt and the standard library, shared by every target.
function(kelvora_pch target)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QObject> <QtCore/QString> <QtCore/QByteArray> <QtCore/QVariant> <QtCore/QUrl>
    <QtCore/QPointer> <QtWidgets/QWidget> <QtNetwork/QNetworkReply>
    <nlohmann/json.hpp> <qcoro/qcorotask.h>
    <expected> <functional> <memory> <optional> <string> <variant> <vector>)
endfunction()
